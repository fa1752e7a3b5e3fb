import QtQuick
import QtQuick.Controls.Basic
import Zentu

// A round icon button with a tooltip, which is also its name for screen readers.
Rectangle {
    id: button

    property string icon
    property string tooltip
    property color iconColor: AppleTvTheme.darkTheme.onBackground
    property color fill: "transparent"
    property real size: 38
    readonly property var account: AppleTvTheme.darkTheme.account

    signal activated

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: mouse.containsMouse ? account.controlHover : fill
    scale: mouse.pressed ? 0.92 : 1
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: button.activated()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.activated();
    }
    ToolTip.visible: tooltip !== "" && (mouse.containsMouse || activeFocus)
    ToolTip.delay: 500
    ToolTip.text: tooltip

    Behavior on color  {
        ColorAnimation {
            duration: button.account.hoverMs
        }
    }
    Behavior on scale  {
        NumberAnimation {
            duration: button.account.pressMs
        }
    }

    SvgIcon {
        anchors.centerIn: parent
        name: button.icon
        size: button.size * 0.5
        color: button.iconColor
    }

    FocusRing {
        target: button
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activated()
    }
}
