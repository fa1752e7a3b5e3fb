import QtQuick
import QtQuick.Controls.Basic
import Zentu

// A round frosted button of the player's overlay: an icon (or whatever is put inside it),
// brighter while `active`, with its tooltip after a moment of hovering.
Item {
    id: button

    property string icon
    property real iconSize: 20
    property real size: 38
    property bool active: false
    property string tooltip
    property Item backdrop
    // Anything put inside replaces the icon.
    default property alias content: custom.data

    signal activated
    signal longPressed

    implicitWidth: size
    implicitHeight: size
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: button.tooltip
    Accessible.onPressAction: button.activated()

    // Only while the button is on screen: a tooltip left open over a hidden overlay would
    // take the next click for itself.
    ToolTip.visible: tooltip !== "" && visible && enabled && (hover.hovered || activeFocus)
    ToolTip.delay: PlayerTheme.tooltipDelay
    ToolTip.text: tooltip

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.activated();
    }

    // Dark frosted glass under the control's light fill: translucent over any picture, and
    // readable over a bright one.
    FrostedGlass {
        anchors.fill: parent
        backdrop: button.backdrop
        radius: width / 2
        blurRadius: PlayerTheme.glassBlur
        tint: hover.hovered ? AppleTvTheme.darkTheme.glass.buttonHover : AppleTvTheme.darkTheme.glass.button
        borderWidth: 0
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.active || hover.hovered ? PlayerTheme.controlFillActive : PlayerTheme.controlFill
        border.color: button.activeFocus ? AppleTvTheme.darkTheme.lines.focus : button.active ? PlayerTheme.controlBorderActive : PlayerTheme.controlBorder
        border.width: button.active || button.activeFocus ? PlayerTheme.controlBorderWidthActive : PlayerTheme.controlBorderWidth
    }

    SvgIcon {
        anchors.centerIn: parent
        visible: custom.children.length === 0
        name: button.icon
        size: button.iconSize
        color: button.active ? PlayerTheme.iconActive : PlayerTheme.iconIdle
    }

    Item {
        id: custom

        anchors.fill: parent
    }

    scale: tap.pressed ? 0.94 : 1

    Behavior on scale  {
        NumberAnimation {
            duration: AppleTvTheme.darkTheme.motion.glassPress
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
        onLongPressed: button.longPressed()
    }
}
