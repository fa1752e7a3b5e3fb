import QtQuick
import QtQuick.Controls.Basic
import Zentu

// A round icon button of the sign-in page (close, paste, show the token), with its name
// for screen readers and, when given, a tooltip.
Item {
    id: button

    property string icon
    property string accessibleName
    property string tooltip
    property real diameter: 36
    property real iconSize: 18
    property bool filled: false
    property color iconColor: AppleTvTheme.darkTheme.ink.primary

    signal activated

    implicitWidth: diameter
    implicitHeight: diameter
    activeFocusOnTab: true
    opacity: enabled ? 1 : 0.4

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: button.activated()

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.activated();
    }

    ToolTip.visible: tooltip !== "" && (hover.hovered || activeFocus)
    ToolTip.text: tooltip
    ToolTip.delay: 500

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: hover.hovered ? AppleTvTheme.darkTheme.panels.iconHover : button.filled ? AppleTvTheme.darkTheme.panels.chip : "transparent"
        border.color: button.activeFocus ? AppleTvTheme.darkTheme.accentLight : button.filled ? AppleTvTheme.darkTheme.panels.tileEdge : "transparent"
        border.width: button.activeFocus ? 2 : 1

        Behavior on color  {
            ColorAnimation {
                duration: 140
            }
        }
    }

    SvgIcon {
        anchors.centerIn: parent
        name: button.icon
        size: button.iconSize
        color: button.iconColor
    }

    scale: tap.pressed ? 0.92 : 1

    Behavior on scale  {
        NumberAnimation {
            duration: 100
            easing.type: Easing.OutCubic
        }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap

        onTapped: button.activated()
    }
}
