import QtQuick
import Zentu

// A button of the player's panels: filled in the accent colour (the main action) or
// translucent (going back). Activated by click, Enter, Return or Space.
Rectangle {
    id: button

    property bool primary: false
    property string icon
    property string text

    signal activated

    readonly property var theme: AppleTvTheme.darkTheme

    implicitWidth: Math.max(150, row.implicitWidth + 44)
    implicitHeight: PlayerTheme.buttonHeight
    radius: height / 2
    color: primary ? (mouse.containsMouse ? Qt.lighter(theme.primary, 1.12) : theme.primary) : (mouse.containsMouse ? PlayerTheme.glassFillHover : PlayerTheme.glassFill)
    border.color: primary ? "transparent" : PlayerTheme.glassBorder
    border.width: 1
    scale: mouse.pressed ? 0.96 : 1
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: button.text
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
            easing.type: Easing.OutCubic
        }
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 8

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon !== ""
            name: button.icon
            size: 18
            color: "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: "white"
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
    }

    // Keyboard focus ring.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: height / 2
        color: "transparent"
        border.color: PlayerTheme.focusRing
        border.width: 2
        visible: button.activeFocus
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activated()
    }
}
