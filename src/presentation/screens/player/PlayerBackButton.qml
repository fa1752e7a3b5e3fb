import QtQuick
import Zentu

// The round back button at the top left of the page.
Rectangle {
    id: button

    signal activated

    objectName: "playerBackButton"
    width: PlayerTheme.backButtonSize
    height: PlayerTheme.backButtonSize
    radius: width / 2
    color: mouse.containsMouse ? PlayerTheme.glassFillHover : PlayerTheme.glassFill
    border.color: button.activeFocus ? PlayerTheme.focusRing : PlayerTheme.glassBorder
    border.width: button.activeFocus ? 2 : 1
    scale: mouse.pressed ? 0.94 : 1
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Volver")
    Accessible.onPressAction: button.activated()

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.activated();
    }

    Behavior on color  {
        ColorAnimation {
            duration: 140
        }
    }
    Behavior on scale  {
        NumberAnimation {
            duration: 90
        }
    }

    SvgIcon {
        anchors.centerIn: parent
        name: "arrow-left"
        size: 20
        color: "white"
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activated()
    }
}
