import QtQuick
import Zentu

// "Continuar viendo": a row of wide cards, one per unfinished history entry, with the
// hover-only scroll buttons and wheel scrolling of the poster shelves. It hands entries to
// its owner to resume or remove and keeps no copy of its own.
Item {
    id: shelf

    // WatchHistoryItem values, most recent first.
    property var items: []

    signal resume(var entry)
    signal remove(var entry)

    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property int cardWidth: ContinueWatchingMetrics.cardWidth(windowWidth)
    readonly property real cardHeight: ContinueWatchingMetrics.cardHeight(cardWidth)
    readonly property bool compact: Breakpoints.isCompactShelf(windowWidth)
    readonly property int sideInset: compact ? 16 : 24
    readonly property int gap: compact ? 12 : 16
    readonly property int headingPadding: compact ? 8 : 12
    readonly property bool _isHovered: rowHover.hovered
    readonly property var titleStyle: compact ? AppleTvTheme.darkTheme.shelfTitleCompact : AppleTvTheme.darkTheme.shelfTitle

    // The shared animated scroll: to offset + distance, clamped, 350 ms ease-out-cubic.
    function _scroll(distance) {
        const target = scroller.scrollTarget(distance);
        if (target < 0)
            return;
        scrollAnimation.stop();
        scrollAnimation.to = target - row.leftMargin;
        scrollAnimation.start();
    }

    visible: items && items.length > 0
    implicitHeight: visible ? column.implicitHeight : 0
    height: implicitHeight

    ShelfScroller {
        id: scroller

        offset: row.contentX + row.leftMargin
        maxOffset: Math.max(0, row.contentWidth + row.leftMargin + row.rightMargin - row.width)
        laidOut: row.width > 0 && row.contentWidth > 0
    }

    Column {
        id: column

        width: shelf.width

        Row {
            x: shelf.sideInset
            topPadding: shelf.headingPadding
            bottomPadding: shelf.headingPadding
            spacing: 8

            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: (parent.topPadding - parent.bottomPadding) / 2
                name: "circle-play"
                size: shelf.compact ? 18 : 21
                color: AppleTvTheme.darkTheme.ink.accent
            }
            Text {
                objectName: "continueHeading"
                text: qsTr("Continuar viendo")
                color: AppleTvTheme.darkTheme.ink.primary
                font.pixelSize: shelf.titleStyle.size
                font.weight: shelf.titleStyle.weight
                elide: Text.ElideRight
                maximumLineCount: 1
            }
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

                objectName: "continueWatchingRow"
                anchors.fill: parent
                orientation: ListView.Horizontal
                leftMargin: shelf.sideInset
                rightMargin: shelf.sideInset
                spacing: shelf.gap
                // Cards grow when highlighted; keep their glow inside the row.
                topMargin: 10
                clip: false
                model: shelf.items

                delegate: ContinueWatchingCard {
                    required property var modelData

                    objectName: "continueCard"
                    entry: modelData
                    cardWidth: shelf.cardWidth
                    cardHeight: shelf.cardHeight
                    width: shelf.cardWidth
                    height: shelf.cardHeight
                    remainingText: ContinueWatchingMetrics._formatRemaining(modelData.remainingMillis)
                    onTapped: shelf.resume(modelData)
                    onRemoveRequested: shelf.remove(modelData)
                }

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
                objectName: "continueScrollLeft"
                anchors {
                    left: parent.left
                    leftMargin: 8
                    verticalCenter: parent.verticalCenter
                }
                pointsLeft: true
                backdrop: row
                shown: shelf._isHovered && scroller.canScrollLeft
                onActivated: shelf._scroll(-ContinueWatchingMetrics.scrollStep(shelf.cardWidth))
            }
            ShelfScrollButton {
                objectName: "continueScrollRight"
                anchors {
                    right: parent.right
                    rightMargin: 8
                    verticalCenter: parent.verticalCenter
                }
                backdrop: row
                shown: shelf._isHovered && scroller.canScrollRight
                onActivated: shelf._scroll(ContinueWatchingMetrics.scrollStep(shelf.cardWidth))
            }
        }
    }
}
