import QtQuick
import Zentu

// What every shelf shares: a heading above a horizontal row of cards that scrolls with
// the mouse wheel and, while the pointer is over it, with two frosted scroll buttons.
// MediaShelf and ContinueWatchingShelf give it their heading (its children), their cards
// (`model`, `delegate`) and their sizes.
Item {
    id: shelf

    // The heading, laid out above the row.
    default property alias heading: headingArea.data
    property var model
    property alias delegate: row.delegate
    property real cardHeight: 0
    // How far one press of a scroll button moves the row.
    property real scrollStep: 0
    // Between the heading and the row.
    property real headingSpacing: 0
    // Names of the row and of its buttons, for tests.
    property alias rowName: row.objectName
    property string scrollLeftName
    property string scrollRightName
    // False while the row lies far outside the page's view. Its cards, and their pictures,
    // are made the first time it comes near, so what is on screen is asked for first.
    property bool nearViewport: true
    // True while the row lies further still (the page sets it with a margin beyond
    // `nearViewport`, so a small scroll back and forth makes nothing twice). The cards are
    // let go, with their pictures and layers, and made again at the same place along the
    // row when it comes near. A row holding the keyboard focus keeps its cards.
    property bool farFromViewport: false

    property bool _cardsMade: false
    // Where the row stood along its length when its cards were let go.
    property real _keptContentX: 0
    property bool _keepsPlace: false

    function _updateCards() {
        if (nearViewport && !_cardsMade) {
            _cardsMade = true;
            if (_keepsPlace) {
                _keepsPlace = false;
                row.forceLayout();
                row.contentX = Math.min(Math.max(0, _keptContentX + row.leftMargin), scroller.maxOffset) - row.leftMargin;
            }
        } else if (farFromViewport && _cardsMade && !row.activeFocus) {
            scrollAnimation.stop();
            _keptContentX = row.contentX;
            _keepsPlace = true;
            _cardsMade = false;
        }
    }

    onNearViewportChanged: _updateCards()
    onFarFromViewportChanged: _updateCards()
    Component.onCompleted: _updateCards()

    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool compact: Breakpoints.isCompactShelf(windowWidth)
    readonly property int sideInset: compact ? 16 : 24
    readonly property int gap: compact ? 12 : 16
    readonly property var titleStyle: compact ? AppleTvTheme.darkTheme.shelfTitleCompact : AppleTvTheme.darkTheme.shelfTitle
    readonly property bool _isHovered: rowHover.hovered

    // The animated scroll: to offset + distance, clamped, ease-out-cubic.
    function _scroll(distance) {
        const target = scroller.scrollTarget(distance);
        if (target < 0)
            return;
        scrollAnimation.stop();
        scrollAnimation.to = target - row.leftMargin;
        scrollAnimation.start();
    }

    implicitHeight: visible ? column.implicitHeight : 0

    ShelfScroller {
        id: scroller

        offset: row.contentX + row.leftMargin
        maxOffset: Math.max(0, row.contentWidth + row.leftMargin + row.rightMargin - row.width)
        laidOut: row.width > 0 && row.contentWidth > 0
    }

    Column {
        id: column

        width: shelf.width
        spacing: shelf.headingSpacing

        Item {
            id: headingArea

            width: parent.width
            height: childrenRect.height
        }

        Item {
            id: rowArea

            width: parent.width
            height: shelf.cardHeight + 20

            HoverHandler {
                id: rowHover
            }

            ZentuListView {
                id: row

                anchors.fill: parent
                model: shelf._cardsMade ? shelf.model : []
                orientation: ListView.Horizontal
                leftMargin: shelf.sideInset
                rightMargin: shelf.sideInset
                spacing: shelf.gap
                // Cards grow when highlighted; keep their glow inside the row.
                topMargin: 10
                clip: false
                onActiveFocusChanged: shelf._updateCards()

                NumberAnimation {
                    id: scrollAnimation

                    target: row
                    property: "contentX"
                    duration: AppleTvTheme.darkTheme.motion.shelfScroll
                    easing.type: Easing.OutCubic
                }
            }

            // Wheel: vertical delta, else horizontal, applied at once.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                onWheel: wheel => {
                    const target = scroller.wheelTarget(-wheel.angleDelta.x, -wheel.angleDelta.y);
                    if (target < 0) {
                        wheel.accepted = false;
                        return;
                    }
                    scrollAnimation.stop();
                    row.contentX = target - row.leftMargin;
                }
            }

            ShelfScrollButton {
                objectName: shelf.scrollLeftName
                anchors {
                    left: parent.left
                    leftMargin: 8
                    verticalCenter: parent.verticalCenter
                }
                pointsLeft: true
                backdrop: row
                shown: shelf._isHovered && scroller.canScrollLeft
                onActivated: shelf._scroll(-shelf.scrollStep)
            }
            ShelfScrollButton {
                objectName: shelf.scrollRightName
                anchors {
                    right: parent.right
                    rightMargin: 8
                    verticalCenter: parent.verticalCenter
                }
                backdrop: row
                shown: shelf._isHovered && scroller.canScrollRight
                onActivated: shelf._scroll(shelf.scrollStep)
            }
        }
    }
}
