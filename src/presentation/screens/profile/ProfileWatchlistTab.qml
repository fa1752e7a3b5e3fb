import QtQuick
import Zentu

// "Mi Lista": the saved titles as a poster grid (5, 4 or 3 columns by the room), each with a
// small button that takes it off the list; or the empty state; or, when the list could not
// be synchronised, what the device holds under a notice.
Column {
    id: tab

    property ProfileScreen screen
    readonly property int columns: screen.watchlistColumns(width)
    readonly property real cellWidth: (width - (columns - 1) * 12) / columns
    readonly property real cellHeight: cellWidth / 0.64
    readonly property bool empty: screen.watchlist.length === 0

    function focusCell(index) {
        const cell = cells.itemAt(index);
        if (cell && index >= 0 && index < screen.watchlist.length)
            cell.focusCard();
    }

    objectName: "watchlistTab"
    spacing: 16

    ProfileSyncNotice {
        width: parent.width
        visible: tab.screen.watchlistSyncFailed && !tab.empty
        onRetry: tab.screen.retryLists()
    }
    ProfileFailureState {
        width: parent.width
        visible: tab.screen.watchlistSyncFailed && tab.empty
        title: qsTr("No se pudo cargar tu lista")
        onRetry: tab.screen.retryLists()
    }
    ProfileEmptyState {
        objectName: "watchlistEmpty"
        width: parent.width
        visible: !tab.screen.watchlistSyncFailed && tab.empty
        icon: "bookmark"
        title: qsTr("Tu lista está vacía")
        message: qsTr("Agrega tus películas, series y animes favoritos con el botón \"+ Mi Lista\" para tenerlos siempre disponibles.")
    }
    Text {
        visible: !tab.empty
        text: tab.screen.watchlistHeading
        color: AppleTvTheme.darkTheme.onBackground
        font.pixelSize: AppleTvTheme.darkTheme.titleMedium.size
        font.weight: Font.Bold
    }
    Grid {
        id: grid

        objectName: "watchlistGrid"
        visible: !tab.empty
        columns: tab.columns
        rowSpacing: 14
        columnSpacing: 12

        Repeater {
            id: cells

            model: tab.screen.watchlist

            Item {
                id: cell

                required property var modelData
                required property int index

                function focusCard() {
                    card.forceActiveFocus(Qt.TabFocusReason);
                }

                width: tab.cellWidth
                height: tab.cellHeight
                // Up and Down go a row up or down; Left and Right go on along the page.
                Keys.onUpPressed: event => {
                    event.accepted = index >= tab.columns;
                    if (event.accepted)
                        tab.focusCell(index - tab.columns);
                }
                Keys.onDownPressed: event => {
                    event.accepted = index + tab.columns < tab.screen.watchlist.length;
                    if (event.accepted)
                        tab.focusCell(index + tab.columns);
                }

                AppleTvCard {
                    id: card

                    anchors.fill: parent
                    item: cell.modelData
                    cardWidth: tab.cellWidth
                    cardHeight: tab.cellHeight
                    Accessible.role: Accessible.Button
                    Accessible.name: cell.modelData.title
                    Accessible.onPressAction: tab.screen.openDetail(cell.modelData)
                    onTapped: tab.screen.openDetail(cell.modelData)
                }
                ProfileIconButton {
                    objectName: "removeFromWatchlist"
                    anchors {
                        top: parent.top
                        right: parent.right
                        margins: 6
                    }
                    z: 2
                    size: 28
                    icon: "x"
                    fill: AppleTvTheme.darkTheme.account.removeButton
                    tooltip: qsTr("Quitar de Mi Lista")
                    Accessible.name: qsTr("Quitar %1 de Mi Lista").arg(cell.modelData.title)
                    onActivated: tab.screen.removeFromWatchlist(cell.modelData)
                }
            }
        }
    }
}
