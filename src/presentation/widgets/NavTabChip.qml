import QtQuick
import Zentu

// One tab of the top bar: a rounded chip with icon and label. Reports every tap, also on
// the tab already selected; the owner decides what that means.
Item {
    id: chip

    property string label
    property string icon
    property bool selected: false

    signal tapped

    readonly property color _ink: selected ? AppleTvTheme.darkTheme.ink.primary : AppleTvTheme.darkTheme.ink.secondary

    implicitWidth: content.implicitWidth + 32
    implicitHeight: 38
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTab
    Accessible.name: chip.label
    Accessible.focusable: true
    Accessible.onPressAction: chip.tapped()
    Accessible.selected: chip.selected

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            chip.tapped();
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.selected ? AppleTvTheme.darkTheme.fills.chipSelected : (hover.hovered ? AppleTvTheme.darkTheme.fills.chipHover : "transparent")
        border.width: chip.selected || chip.activeFocus ? 1 : 0
        border.color: chip.activeFocus ? AppleTvTheme.darkTheme.lines.focus : AppleTvTheme.darkTheme.lines.chip

        Behavior on color  {
            ColorAnimation {
                duration: AppleTvTheme.darkTheme.motion.highlight
                easing.type: Easing.OutCubic
            }
        }
    }

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 7

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: 17
            color: chip._ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            color: hover.hovered && !chip.selected ? AppleTvTheme.darkTheme.ink.hover : chip._ink
            font.pixelSize: 14
            font.weight: chip.selected ? Font.Bold : Font.Medium

            Behavior on color  {
                ColorAnimation {
                    duration: AppleTvTheme.darkTheme.motion.highlight
                    easing.type: Easing.OutCubic
                }
            }
        }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: chip.tapped()
    }
}
