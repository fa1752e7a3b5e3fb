import QtQuick
import Zentu

// A titled horizontal row of poster cards with an optional "Ver todo", hover-only scroll
// buttons and mouse-wheel scrolling. It reports taps; it opens nothing itself.
Item {
    id: shelf

    property string title
    // MediaItem values, in display order.
    property var items: []
    // Shows "Ver todo", which emits seeAll().
    property bool hasSeeAll: false
    property bool showRank: false

    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property int cardWidth: CardMetrics.shelfCardWidth(windowWidth)
    readonly property real cardHeight: 1.5 * cardWidth
    readonly property bool compact: Breakpoints.isCompactShelf(windowWidth)
    readonly property int sideInset: compact ? 16 : 24
    readonly property int gap: compact ? 12 : 16
    readonly property bool _isHovered: rowHover.hovered
    readonly property var titleStyle: compact ? AppleTvTheme.darkTheme.shelfTitleCompact : AppleTvTheme.darkTheme.shelfTitle

    signal seeAll
    signal itemTapped(var item)

    // The shared animated scroll: to offset + distance, clamped, 350 ms ease-out-cubic.
    function _scroll(distance) {
        const target = scroller.scrollTarget(distance);
        if (target < 0)
            return;
        scrollAnimation.stop();
        scrollAnimation.to = target - row.leftMargin;
        scrollAnimation.start();
    }

    visible: items.length > 0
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
        spacing: shelf.compact ? 8 : 12

        Item {
            width: parent.width
            height: heading.implicitHeight

            Text {
                id: heading

                objectName: "shelfTitle"
                anchors {
                    left: parent.left
                    right: seeAllButton.visible ? seeAllButton.left : parent.right
                    leftMargin: shelf.sideInset
                    rightMargin: 12
                }
                text: shelf.title
                color: AppleTvTheme.darkTheme.ink.primary
                font.pixelSize: shelf.titleStyle.size
                font.weight: shelf.titleStyle.weight
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item {
                id: seeAllButton

                objectName: "seeAll"
                visible: shelf.hasSeeAll
                anchors {
                    right: parent.right
                    rightMargin: shelf.sideInset
                    verticalCenter: heading.verticalCenter
                }
                width: seeAllRow.implicitWidth
                height: seeAllRow.implicitHeight

                Row {
                    id: seeAllRow

                    spacing: 2

                    Text {
                        text: qsTr("Ver todo")
                        color: seeAllMouse.containsMouse ? AppleTvTheme.darkTheme.ink.primary : AppleTvTheme.darkTheme.ink.secondary
                        font.pixelSize: 14
                        font.weight: Font.Medium
                    }
                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron-right"
                        size: 14
                        color: seeAllMouse.containsMouse ? AppleTvTheme.darkTheme.ink.primary : AppleTvTheme.darkTheme.ink.secondary
                    }
                }
                MouseArea {
                    id: seeAllMouse

                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: shelf.seeAll()
                }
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

                objectName: "shelfRow"
                anchors.fill: parent
                orientation: ListView.Horizontal
                leftMargin: shelf.sideInset
                rightMargin: shelf.sideInset
                spacing: shelf.gap
                // Cards grow when highlighted; keep their glow inside the row.
                topMargin: 10
                clip: false
                model: shelf.items

                delegate: AppleTvCard {
                    required property var modelData
                    required property int index

                    item: modelData
                    cardWidth: shelf.cardWidth
                    cardHeight: shelf.cardHeight
                    rank: shelf.showRank ? index + 1 : 0
                    width: implicitWidth
                    height: shelf.cardHeight
                    onTapped: shelf.itemTapped(modelData)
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
                objectName: "scrollLeft"
                anchors {
                    left: parent.left
                    leftMargin: 8
                    verticalCenter: parent.verticalCenter
                }
                pointsLeft: true
                backdrop: row
                shown: shelf._isHovered && scroller.canScrollLeft
                onActivated: shelf._scroll(-2.5 * shelf.cardWidth)
            }
            ShelfScrollButton {
                objectName: "scrollRight"
                anchors {
                    right: parent.right
                    rightMargin: 8
                    verticalCenter: parent.verticalCenter
                }
                backdrop: row
                shown: shelf._isHovered && scroller.canScrollRight
                onActivated: shelf._scroll(2.5 * shelf.cardWidth)
            }
        }
    }
}
