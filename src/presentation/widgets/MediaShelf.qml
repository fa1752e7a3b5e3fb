import QtQuick
import Zentu

// A titled horizontal row of poster cards with an optional "Ver todo", hover-only scroll
// buttons and mouse-wheel scrolling. It reports taps; it opens nothing itself.
ShelfRow {
    id: shelf

    property string title
    // MediaItem values, in display order.
    property var items: []
    // Shows "Ver todo", which emits seeAll().
    property bool hasSeeAll: false
    property bool showRank: false

    readonly property int cardWidth: CardMetrics.shelfCardWidth(windowWidth)

    signal seeAll
    signal itemTapped(var item)

    visible: items.length > 0
    cardHeight: 1.5 * cardWidth
    scrollStep: 2.5 * cardWidth
    headingSpacing: compact ? 8 : 12
    rowName: "shelfRow"
    scrollLeftName: "scrollLeft"
    scrollRightName: "scrollRight"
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
            activeFocusOnTab: true

            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Ver todo") + ", " + shelf.title
            Accessible.onPressAction: shelf.seeAll()
            Keys.onPressed: event => {
                if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
                    return;
                event.accepted = true;
                if (!event.isAutoRepeat)
                    shelf.seeAll();
            }

            // Under the words while the keyboard is on them.
            Rectangle {
                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.bottom
                    topMargin: 2
                }
                height: 2
                radius: 1
                color: AppleTvTheme.darkTheme.lines.accentFocus
                visible: seeAllButton.activeFocus
            }

            Row {
                id: seeAllRow

                spacing: 2

                Text {
                    text: qsTr("Ver todo")
                    color: seeAllMouse.containsMouse || seeAllButton.activeFocus ? AppleTvTheme.darkTheme.ink.primary : AppleTvTheme.darkTheme.ink.secondary
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron-right"
                    size: 14
                    color: seeAllMouse.containsMouse || seeAllButton.activeFocus ? AppleTvTheme.darkTheme.ink.primary : AppleTvTheme.darkTheme.ink.secondary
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
}
