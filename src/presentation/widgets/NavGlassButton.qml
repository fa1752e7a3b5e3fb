import QtQuick
import Zentu

// A frosted button of the top bar: a 38 px circle holding an icon, or, with a label, a
// pill holding icon and label.
Item {
    id: button

    property string icon
    property string label
    // What a screen reader says: the label, or what the icon stands for.
    property string accessibleName: label
    property Item backdrop

    signal tapped

    implicitWidth: label === "" ? 38 : content.implicitWidth + 30
    implicitHeight: 38
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: button.accessibleName
    Accessible.focusable: true
    Accessible.onPressAction: button.tapped()

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.tapped();
    }

    FrostedGlass {
        anchors.fill: parent
        backdrop: button.backdrop
        radius: height / 2
        tint: hover.hovered ? AppleTvTheme.darkTheme.glass.buttonHover : AppleTvTheme.darkTheme.glass.button
        borderColor: button.activeFocus ? AppleTvTheme.darkTheme.lines.focus : AppleTvTheme.darkTheme.lines.badge
    }

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 8

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 18
            color: AppleTvTheme.darkTheme.ink.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.label !== ""
            text: button.label
            color: AppleTvTheme.darkTheme.ink.primary
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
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

        onTapped: button.tapped()
    }
}
