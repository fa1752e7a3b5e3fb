import QtQuick
import Zentu

// The loaded home view: the kids banner, the hero billboard and the shelves in a column
// that can always be dragged, with pull-to-refresh at the top.
ZentuFlickable {
    id: loaded

    property HomeScreen screen
    property bool narrow: false
    // How far the column must be pulled down to refresh.
    readonly property real refreshDistance: 90
    readonly property real pull: Math.max(0, -contentY)
    // Rows that start within one and a half views below the top of what is shown (or end
    // within half a view above it) make their cards; those further down wait until the column
    // scrolls near them. Nothing is near until the column is laid out.
    readonly property bool _laidOut: rows.implicitHeight > 0 && height > 0

    function _isNear(row) {
        return _laidOut && row.y < contentY + 1.5 * height && row.y + row.height > contentY - 0.5 * height;
    }

    // Rows more than a view above or two below let their cards go until they come near again.
    function _isFar(row) {
        return _laidOut && (row.y > contentY + 2 * height || row.y + row.height < contentY - height);
    }

    // True while some part of the row is inside the view.
    function _isShown(row) {
        return _laidOut && row.y < contentY + height && row.y + row.height > contentY;
    }

    objectName: "homeLoadedView"
    contentWidth: width
    contentHeight: rows.implicitHeight
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    onDraggingChanged: {
        if (!dragging && pull >= refreshDistance)
            screen.reload();
    }

    // Pull-to-refresh: a refresh glyph that turns and brightens as the column is pulled.
    Rectangle {
        objectName: "pullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: -loaded.contentY - height - 12 + Math.min(loaded.pull, 80) * 0.5
        width: 36
        height: 36
        radius: 18
        color: AppleTvTheme.darkTheme.fills.indicator
        visible: loaded.pull > 4
        opacity: Math.min(1, loaded.pull / loaded.refreshDistance)
        parent: loaded

        SvgIcon {
            anchors.centerIn: parent
            name: "refresh-cw"
            size: 18
            color: loaded.pull >= loaded.refreshDistance ? AppleTvTheme.darkTheme.ink.accent : AppleTvTheme.darkTheme.ink.primary
            rotation: loaded.pull * 3
        }
    }

    Column {
        id: rows

        width: loaded.width
        spacing: loaded.narrow ? 22 : 30

        KidsBanner {
            objectName: "kidsBanner"
            visible: loaded.screen.isKids
            width: parent.width
            narrow: loaded.narrow
            onChangeProfile: loaded.screen.openProfilePicker()
        }
        HeroBillboardView {
            objectName: "heroBillboard"
            width: parent.width
            height: implicitHeight
            items: loaded.screen.heroItems
            onScreen: loaded._isShown(this)
            onPlay: item => loaded.screen.openDetail(item)
            onInfo: item => loaded.screen.openDetail(item)
        }
        ContinueWatchingShelf {
            objectName: "continueWatchingShelf"
            width: parent.width
            nearViewport: loaded._isNear(this)
            farFromViewport: loaded._isFar(this)
            visible: loaded.screen.continueWatching.length > 0
            items: loaded.screen.continueWatching
            onResume: entry => loaded.screen.resumeFromHistory(entry)
            onRemove: entry => loaded.screen.removeFromHistory(entry)
        }
        MediaShelf {
            objectName: "recommendationsShelf"
            width: parent.width
            nearViewport: loaded._isNear(this)
            farFromViewport: loaded._isFar(this)
            title: loaded.screen.recommendationsTitle
            items: loaded.screen.showRecommendations ? loaded.screen.recommendations : []
            onItemTapped: item => loaded.screen.openDetail(item)
        }
        MediaShelf {
            objectName: "top10Shelf"
            width: parent.width
            nearViewport: loaded._isNear(this)
            farFromViewport: loaded._isFar(this)
            title: loaded.screen.top10Title
            items: loaded.screen.top10Items
            showRank: true
            onItemTapped: item => loaded.screen.openDetail(item)
        }
        MediaShelf {
            objectName: "moviesShelf"
            width: parent.width
            nearViewport: loaded._isNear(this)
            farFromViewport: loaded._isFar(this)
            title: loaded.screen.moviesTitle
            items: loaded.screen.movies
            hasSeeAll: true
            onSeeAll: loaded.screen.selectedTab = 1
            onItemTapped: item => loaded.screen.openDetail(item)
        }
        MediaShelf {
            objectName: "seriesShelf"
            width: parent.width
            nearViewport: loaded._isNear(this)
            farFromViewport: loaded._isFar(this)
            title: loaded.screen.seriesTitle
            items: loaded.screen.series
            hasSeeAll: true
            onSeeAll: loaded.screen.selectedTab = 2
            onItemTapped: item => loaded.screen.openDetail(item)
        }
        MediaShelf {
            objectName: "animeShelf"
            width: parent.width
            nearViewport: loaded._isNear(this)
            farFromViewport: loaded._isFar(this)
            title: qsTr("Anime")
            items: loaded.screen.anime
            hasSeeAll: true
            onSeeAll: loaded.screen.selectedTab = 3
            onItemTapped: item => loaded.screen.openDetail(item)
        }
        Item {
            objectName: "bottomSpace"
            width: parent.width
            height: loaded.screen.bottomSpace(loaded.narrow)
        }
    }
}
