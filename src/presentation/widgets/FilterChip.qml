import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// A filter pill: white with black bold text when selected, translucent otherwise. Reports
// a click, Enter, Space or Select; the owner decides what choosing it means.
Item {
    id: chip

    property string label
    property bool selected: false
    // The selected chip glows (genre chips); type chips do not.
    property bool glowWhenSelected: false
    // Type chips dim their text when not selected.
    property bool dimWhenResting: false
    property int changeDuration: theme.browsing.genreChipMs

    readonly property var theme: AppleTvTheme.darkTheme

    signal activated

    implicitWidth: label_.implicitWidth + 32
    implicitHeight: 36
    activeFocusOnTab: true

    Accessible.role: Accessible.RadioButton
    Accessible.name: chip.label
    Accessible.checkable: true
    Accessible.checked: chip.selected
    Accessible.onPressAction: chip.activated()

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            chip.activated();
    }

    RectangularGlow {
        anchors.fill: pill
        glowRadius: 10
        spread: 0.1
        cornerRadius: pill.radius + glowRadius
        color: chip.theme.browsing.chipGlow
        opacity: chip.glowWhenSelected && chip.selected ? 1 : 0
        visible: opacity > 0

        Behavior on opacity  {
            NumberAnimation {
                duration: chip.changeDuration
                easing.type: Easing.OutCubic
            }
        }
    }

    Rectangle {
        id: pill

        anchors.fill: parent
        radius: height / 2
        color: chip.selected ? chip.theme.browsing.chipSelected : hover.hovered ? chip.theme.browsing.chipFillHover : chip.theme.browsing.chipFill
        border.width: chip.activeFocus ? 2 : 1
        border.color: chip.activeFocus ? chip.theme.browsing.focusRing : chip.selected ? chip.theme.browsing.chipSelected : chip.theme.browsing.chipBorder

        Behavior on color  {
            ColorAnimation {
                duration: chip.changeDuration
                easing.type: Easing.OutCubic
            }
        }
    }

    Text {
        id: label_

        anchors.centerIn: parent
        text: chip.label
        color: chip.selected ? chip.theme.browsing.inkOnLight : chip.dimWhenResting ? chip.theme.browsing.inkDimmed : chip.theme.browsing.ink
        font.pixelSize: 14
        font.weight: chip.selected ? Font.Bold : Font.Medium

        Behavior on color  {
            ColorAnimation {
                duration: chip.changeDuration
                easing.type: Easing.OutCubic
            }
        }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: chip.activated()
    }
}
