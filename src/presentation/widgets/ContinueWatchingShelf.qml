import QtQuick
import Zentu

// "Continuar viendo": a row of wide cards, one per unfinished history entry, with the
// hover-only scroll buttons and wheel scrolling of the poster shelves. It hands entries to
// its owner to resume or remove and keeps no copy of its own.
ShelfRow {
    id: shelf

    // WatchHistoryItem values, most recent first.
    property var items: []

    signal resume(var entry)
    signal remove(var entry)

    readonly property int cardWidth: ContinueWatchingMetrics.cardWidth(windowWidth)
    readonly property int headingPadding: compact ? 8 : 12

    visible: items && items.length > 0
    height: implicitHeight
    cardHeight: ContinueWatchingMetrics.cardHeight(cardWidth)
    scrollStep: ContinueWatchingMetrics.scrollStep(cardWidth)
    rowName: "continueWatchingRow"
    scrollLeftName: "continueScrollLeft"
    scrollRightName: "continueScrollRight"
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
}
