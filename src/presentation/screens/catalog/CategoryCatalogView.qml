import QtQuick
import Zentu

// A category tab of the home screen: every title of one type as a poster grid under the
// genre chips, fetched page by page as the viewer nears the end. Its logic is
// CategoryCatalog; a chosen card is handed to the page that shows the tab.
Rectangle {
    id: view

    // "movie", "series" or "anime", and its heading. Another type starts the grid again
    // from its top.
    property string type
    property string title

    signal itemChosen(var item)

    readonly property alias screen: screen
    readonly property var theme: AppleTvTheme.darkTheme
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool narrow: Breakpoints.isNarrow(windowWidth)

    // The offset from the top and the largest offset, for the paging rule. A tab that is
    // not shown (its body only faded out) asks for nothing when the window is resized.
    function reportViewport() {
        if (!enabled)
            return;
        screen.viewportChanged(grid.contentY - grid.originY + grid.topMargin, grid.contentHeight + grid.topMargin + grid.bottomMargin - grid.height);
    }

    objectName: "categoryCatalogView"
    color: theme.pageBackground

    CategoryCatalog {
        id: screen

        type: view.type
        title: view.title
        onTypeChanged: grid.positionViewAtBeginning()
    }

    Component.onCompleted: screen.open()
    onEnabledChanged: reportViewport()
    Component.onDestruction: screen.close()

    PosterGrid {
        id: grid

        objectName: "catalogGrid"
        anchors.fill: parent
        sidePadding: Breakpoints.sidePadding(view.windowWidth)
        topMargin: screen.topPadding(view.narrow)
        bottomMargin: screen.bottomPadding(view.narrow)
        model: screen.items
        header: catalogHeader
        footer: catalogFooter
        Accessible.name: screen.heading
        onItemChosen: item => view.itemChosen(item)
        onUpFromTop: headerItem.focusChips()
        onContentYChanged: view.reportViewport()
        onContentHeightChanged: view.reportViewport()
        onHeightChanged: view.reportViewport()
    }

    Component {
        id: catalogHeader

        Column {
            function focusChips() {
                chips.focusSelected();
            }

            width: grid.availableWidth
            spacing: 10

            KidsStrip {
                objectName: "catalogKidsStrip"
                visible: screen.isKids
                width: parent.width
                text: screen.kidsBannerText
            }
            Item {
                visible: screen.isKids
                width: 1
                height: 4
            }
            Text {
                objectName: "categoryHeading"
                width: parent.width
                text: screen.heading
                color: view.theme.browsing.ink
                font.pixelSize: view.narrow ? view.theme.displayMedium.size : view.theme.displayLarge.size
                font.weight: Font.Bold
                font.letterSpacing: view.narrow ? view.theme.displayMedium.letterSpacing : view.theme.displayLarge.letterSpacing
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "categorySubtitle"
                width: parent.width
                text: screen.subtitle
                color: view.theme.secondaryText
                font.pixelSize: view.theme.bodyMedium.size
                wrapMode: Text.WordWrap
            }
            ChipRow {
                id: chips

                objectName: "genreChips"
                x: -grid.leftMargin
                width: grid.width
                leftMargin: grid.leftMargin
                rightMargin: grid.leftMargin
                labels: screen.genres.map((genre, index) => index === 0 ? qsTr("Todos") : genre)
                values: screen.genres
                selectedValue: screen.selectedGenre
                glowWhenSelected: true
                changeDuration: view.theme.browsing.genreChipMs
                Accessible.name: qsTr("Géneros")
                onChosen: value => screen.selectGenre(value)
                onDownPressed: grid.focusCurrentCard()
            }
        }
    }

    Component {
        id: catalogFooter

        Loader {
            // The room under the chips, for the centred messages.
            readonly property real room: Math.max(300, grid.height - grid.topMargin - grid.bottomMargin - (grid.headerItem ? grid.headerItem.height : 0))

            width: grid.availableWidth
            sourceComponent: {
                switch (screen.body) {
                case CategoryCatalog.Loading:
                    return firstPagePlaceholder;
                case CategoryCatalog.Failed:
                    return failedMessage;
                case CategoryCatalog.Empty:
                    return emptyMessage;
                default:
                    return moreBelow;
                }
            }
        }
    }

    Component {
        id: firstPagePlaceholder

        Item {
            objectName: "catalogLoading"
            implicitHeight: skeleton.implicitHeight

            SkeletonGrid {
                id: skeleton

                x: -grid.leftMargin
                width: grid.width
                count: screen.placeholderCount(true)
            }
        }
    }

    Component {
        id: failedMessage

        Item {
            objectName: "catalogFailed"
            implicitHeight: parent ? parent.room : 300

            StatusMessage {
                anchors.centerIn: parent
                width: Math.min(parent.width, 420)
                icon: "wifi-off"
                title: screen.failureText
                titleBold: true
                retryable: true
                onRetry: screen.retry()
            }
        }
    }

    Component {
        id: emptyMessage

        Item {
            objectName: "catalogEmpty"
            implicitHeight: parent ? parent.room : 300

            StatusMessage {
                anchors.centerIn: parent
                width: Math.min(parent.width, 480)
                icon: "film"
                title: screen.emptyText
            }
        }
    }

    Component {
        id: moreBelow

        Column {
            objectName: "catalogMore"
            spacing: 18
            bottomPadding: 8

            Item {
                visible: screen.isLoadingMore
                width: parent.width
                height: skeleton.implicitHeight

                SkeletonGrid {
                    id: skeleton

                    x: -grid.leftMargin
                    width: grid.width
                    count: screen.placeholderCount(false)
                }
            }
            Item {
                visible: screen.hasMore
                width: parent.width
                height: pill.height + 12

                LoadMorePill {
                    id: pill

                    objectName: "loadMorePill"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    loading: screen.isLoadingMore
                    failed: screen.loadMoreFailed
                    text: screen.pillText
                    onActivated: screen.loadNextPage()
                }
            }
        }
    }
}
