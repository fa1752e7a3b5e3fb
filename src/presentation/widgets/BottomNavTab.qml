import QtQuick
import Zentu

// One tab of the bottom bar: icon above a one-line label. No splash or ripple on tap.
Item {
    id: tab

    property string label
    property string icon
    property bool selected: false

    signal tapped

    readonly property color _ink: selected ? AppleTvTheme.darkTheme.ink.primary : AppleTvTheme.darkTheme.ink.secondary

    activeFocusOnTab: true
    Accessible.role: Accessible.PageTab
    Accessible.name: tab.label
    Accessible.focusable: true
    Accessible.onPressAction: tab.tapped()
    Accessible.selected: tab.selected

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            tab.tapped();
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 5
        radius: AppleTvTheme.darkTheme.radii.card
        color: tab.selected ? AppleTvTheme.darkTheme.fills.tabSelected : "transparent"
        border.width: tab.selected || tab.activeFocus ? 1 : 0
        border.color: tab.activeFocus ? AppleTvTheme.darkTheme.lines.focus : AppleTvTheme.darkTheme.lines.control

        Behavior on color  {
            ColorAnimation {
                duration: AppleTvTheme.darkTheme.motion.select
                easing.type: Easing.OutCubic
            }
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 12
        spacing: 3

        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: tab.icon
            size: 20
            color: tab._ink
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tab.label
            color: tab._ink
            font.pixelSize: 11
            font.weight: tab.selected ? Font.Bold : Font.Medium
            elide: Text.ElideRight
            maximumLineCount: 1

            Behavior on color  {
                ColorAnimation {
                    duration: AppleTvTheme.darkTheme.motion.select
                    easing.type: Easing.OutCubic
                }
            }
        }
    }

    TapHandler {
        onTapped: tab.tapped()
    }
}
