import QtQuick
import Zentu

// A vertical grid of poster cards (the category catalogue, the search results): columns,
// gaps and the 0.63 cell ratio from PosterGridLayout for the width inside the side
// padding. The grid is one stop of the keyboard's Tab order: the arrow keys, Tab and
// Shift+Tab move from card to card, Enter opens the current one (itemChosen); Tab past the
// last card and Shift+Tab before the first leave the grid, Up from the first row says
// upFromTop. Header and footer scroll with the cards.
GridView {
    id: grid

    // The model is a MediaItemListModel.
    property int sidePadding: 24
    readonly property real availableWidth: Math.max(0, width - 2 * sidePadding)
    readonly property int columns: PosterGridLayout.columns(availableWidth)
    readonly property int columnGap: PosterGridLayout.columnGap(availableWidth)
    readonly property int rowGap: PosterGridLayout.rowGap(availableWidth)
    readonly property real cardWidth: PosterGridLayout.cardWidth(availableWidth)
    readonly property real cardHeight: cardWidth / PosterGridLayout.cellRatio

    signal itemChosen(var item)
    signal upFromTop

    // Gives the keyboard to the current card (the first when none is current yet), from a
    // control above the grid. Focusing the grid alone is not enough when that control is
    // in the grid's header: the grid already holds the focus and would leave it there.
    function focusCurrentCard() {
        if (count === 0)
            return;
        if (currentIndex < 0)
            currentIndex = 0;
        if (currentItem)
            currentItem.forceActiveFocus(Qt.TabFocusReason);
    }

    interactive: AppleTvScrollBehavior.dragWithAnyPointer
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true
    // Every column carries its gap at the right; the last one's reaches into the padding.
    leftMargin: sidePadding
    rightMargin: Math.max(0, sidePadding - columnGap)
    cellWidth: cardWidth + columnGap
    cellHeight: cardHeight + rowGap
    activeFocusOnTab: count > 0
    keyNavigationEnabled: true
    highlightFollowsCurrentItem: false
    cacheBuffer: Math.round(cellHeight * 2)

    Accessible.role: Accessible.List

    Keys.priority: Keys.AfterItem
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Tab && currentIndex < count - 1) {
            currentIndex += 1;
            event.accepted = true;
        } else if (event.key === Qt.Key_Backtab && currentIndex > 0) {
            currentIndex -= 1;
            event.accepted = true;
        } else if (event.key === Qt.Key_Up && currentIndex < columns) {
            grid.upFromTop();
            event.accepted = true;
        }
    }

    // A flickable keeps its content where it was when a margin changes: a new side padding
    // (the window crossed a breakpoint) would otherwise shift every card sideways.
    onLeftMarginChanged: contentX = -leftMargin

    onCurrentIndexChanged: {
        if (activeFocus)
            positionViewAtIndex(currentIndex, GridView.Contain);
    }

    // A focus scope, so the card inside keeps the keyboard when the grid makes its cell
    // current.
    delegate: FocusScope {
        id: cell

        required property var item
        required property int index

        width: grid.cellWidth
        height: grid.cellHeight

        AppleTvCard {
            objectName: "gridCard" + cell.index
            width: grid.cardWidth
            height: grid.cardHeight
            // The size of the cell's card, which also picks the card's text sizes.
            cardWidth: grid.cardWidth
            cardHeight: grid.cardHeight
            item: cell.item
            // The grid is the Tab stop; it hands the keyboard to its current card.
            activeFocusOnTab: false
            focus: true
            Accessible.role: Accessible.Button
            Accessible.name: cell.item ? cell.item.title : ""
            Accessible.onPressAction: grid.itemChosen(cell.item)
            onTapped: {
                grid.currentIndex = cell.index;
                grid.itemChosen(cell.item);
            }
        }
    }
}
