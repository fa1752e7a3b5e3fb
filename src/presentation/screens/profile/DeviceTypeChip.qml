import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// One device type to link as: its icon and label; blue with a glow when chosen.
Rectangle {
    id: chip

    property string icon
    property string label
    property bool selected: false
    readonly property var account: AppleTvTheme.darkTheme.account

    signal chosen

    implicitWidth: row.implicitWidth + 28
    implicitHeight: 38
    radius: height / 2
    color: selected ? AppleTvTheme.darkTheme.primary : mouse.containsMouse ? account.controlHover : account.control
    border.color: selected ? AppleTvTheme.darkTheme.accentLight : account.controlBorder
    border.width: 1
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: chip.chosen()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        chip.chosen();
    }

    Behavior on color  {
        ColorAnimation {
            duration: chip.account.chipSelectMs
        }
    }

    RectangularGlow {
        z: -1
        anchors.fill: parent
        glowRadius: 8
        cornerRadius: chip.radius + glowRadius
        color: chip.account.accentGlow
        opacity: chip.selected ? 0.7 : 0
        visible: opacity > 0

        Behavior on opacity  {
            NumberAnimation {
                duration: chip.account.chipSelectMs
            }
        }
    }
    Row {
        id: row

        anchors.centerIn: parent
        spacing: 7

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: 17
            color: labelText.color
        }
        Text {
            id: labelText

            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            color: chip.selected ? AppleTvTheme.darkTheme.onBackground : AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: AppleTvTheme.darkTheme.bodyMedium.size
            font.weight: chip.selected ? Font.Bold : Font.DemiBold

            Behavior on color  {
                ColorAnimation {
                    duration: chip.account.chipSelectMs
                }
            }
        }
    }
    FocusRing {
        target: chip
    }
    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.chosen()
    }
}
