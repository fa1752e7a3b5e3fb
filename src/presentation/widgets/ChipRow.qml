import QtQuick
import Zentu

// A horizontal scroller of filter chips. Left and Right move between chips, Down and Up
// leave the row (downPressed, upPressed); the chip with keyboard focus is scrolled into
// view. Chips are given as labels and the values they stand for.
ZentuFlickable {
    id: row

    property var labels: []
    property var values: []
    property string selectedValue
    property bool glowWhenSelected: false
    property bool dimWhenResting: false
    property int changeDuration: AppleTvTheme.darkTheme.browsing.genreChipMs
    // Room around the chips for the selected chip's glow.
    readonly property int glowRoom: 12

    signal chosen(string value)
    signal downPressed
    signal upPressed

    // Gives the keyboard to the selected chip (or the first).
    function focusSelected() {
        const index = Math.max(0, values.indexOf(selectedValue));
        const chip = chips.itemAt(index);
        if (chip)
            chip.forceActiveFocus(Qt.TabFocusReason);
    }

    function _focusChip(index) {
        const chip = chips.itemAt(index);
        if (chip)
            chip.forceActiveFocus(Qt.TabFocusReason);
    }

    function _reveal(chip) {
        const left = chip.x - leftMargin;
        const right = chip.x + chip.width + rightMargin - width;
        if (contentX > left)
            contentX = left;
        else if (contentX < right)
            contentX = right;
    }

    implicitHeight: chipLine.implicitHeight + 2 * glowRoom
    contentWidth: chipLine.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth + leftMargin + rightMargin > width

    Accessible.role: Accessible.List

    Row {
        id: chipLine

        y: row.glowRoom
        spacing: 10

        Repeater {
            id: chips

            model: row.labels

            FilterChip {
                required property string modelData
                required property int index

                objectName: "filterChip" + index
                label: modelData
                selected: row.values[index] === row.selectedValue
                glowWhenSelected: row.glowWhenSelected
                dimWhenResting: row.dimWhenResting
                changeDuration: row.changeDuration
                onActivated: row.chosen(row.values[index])
                onActiveFocusChanged: {
                    if (activeFocus)
                        row._reveal(this);
                }
                Keys.onLeftPressed: row._focusChip(index - 1)
                Keys.onRightPressed: row._focusChip(index + 1)
                Keys.onDownPressed: row.downPressed()
                Keys.onUpPressed: row.upPressed()
            }
        }
    }
}
