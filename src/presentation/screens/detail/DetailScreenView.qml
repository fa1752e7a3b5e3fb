import QtQuick
import Zentu

// A title's page: the header picture that collapses into a pinned toolbar and stretches
// when pulled, the badges, name, genres, synopsis, the play and watchlist buttons, the
// season and quality selectors, and the list of episodes or parts. Its logic is
// DetailScreen.
Rectangle {
    id: view

    // Set by the opener: the MediaItem.
    property var item

    readonly property alias screen: screen
    readonly property var theme: AppleTvTheme.darkTheme
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property real windowHeight: Window.window ? Window.window.height : height
    readonly property bool narrow: Breakpoints.isNarrow(windowWidth)
    readonly property real headerHeight: DetailLayout.headerHeight(windowHeight)

    // Scrolls the page so that a control reached by the keyboard is not hidden.
    function reveal(target) {
        const top = target.mapToItem(page.contentItem, 0, 0).y;
        page.contentY = DetailLayout.revealPosition(top, top + target.height, page.contentY, page.height, DetailLayout.toolbarHeight(), 24, page.contentHeight - page.height);
    }

    function withAlpha(colour, alpha) {
        return Qt.rgba(colour.r, colour.g, colour.b, alpha);
    }

    objectName: "detailScreenView"
    color: theme.pageBackground
    focus: true
    Keys.onEscapePressed: PageNavigator.pop()
    // The page under this one may still hold the keyboard (the card that opened it); the
    // page is in the window only once its loader has placed it.
    Component.onCompleted: {
        screen.open();
        Qt.callLater(() => controls.forceActiveFocus());
    }
    // Given the keyboard again (a page above it closed): back to the control that had it.
    onActiveFocusChanged: if (activeFocus)
        controls.forceActiveFocus()
    Component.onDestruction: screen.close()

    DetailScreen {
        id: screen

        item: view.item
    }

    // Holds the controls, so that the one that had the keyboard gets it back when the page
    // is shown again (after the player or the sign-in page closes).
    FocusScope {
        id: controls

        objectName: "detailControls"
        anchors.fill: parent
        focus: true

        // First in the tree so that Tab reaches it first; drawn over everything.
        RoundBackButton {
            objectName: "detailBack"
            x: view.narrow ? 12 : 20
            y: (DetailLayout.toolbarHeight() - height) / 2
            z: 4
            onActivated: PageNavigator.pop()
        }

        // The header picture, under the scrolled texts that reach over its darkened foot.
        Item {
            id: header

            objectName: "detailHeader"
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
            }
            height: DetailLayout.headerExtent(view.headerHeight, page.contentY)
            clip: true

            Item {
                id: picture

                width: parent.width
                y: DetailLayout.parallaxOffset(page.contentY)
                height: Math.max(view.headerHeight, header.height)

                Rectangle {
                    anchors.fill: parent
                    color: view.theme.surface
                }
                Loader {
                    anchors.fill: parent
                    active: screen.headerImageUrl !== ""

                    sourceComponent: ZentuNetworkImage {
                        objectName: "detailHeaderImage"
                        imageUrl: screen.headerImageUrl
                        alignment: Qt.AlignTop | Qt.AlignHCenter
                        memCacheWidth: 1920
                    }
                }
                Rectangle {
                    anchors.fill: parent

                    gradient: Gradient {
                        GradientStop {
                            position: 0
                            color: view.withAlpha(view.theme.pageBackground, 0.45)
                        }
                        GradientStop {
                            position: 0.28
                            color: view.withAlpha(view.theme.pageBackground, 0.05)
                        }
                        GradientStop {
                            position: 0.6
                            color: view.withAlpha(view.theme.pageBackground, 0.35)
                        }
                        GradientStop {
                            position: 1
                            color: view.theme.pageBackground
                        }
                    }
                }
            }
        }

        ZentuFlickable {
            id: page

            objectName: "detailPage"
            anchors.fill: parent
            contentWidth: width
            contentHeight: content.y + content.height + (view.narrow ? 32 : 56)
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: content

                x: DetailLayout.sidePadding(view.windowWidth)
                y: DetailLayout.contentTop(view.headerHeight)
                width: DetailLayout.contentWidth(view.windowWidth)
                spacing: view.narrow ? 16 : 20

                Flow {
                    objectName: "detailBadges"
                    width: parent.width
                    spacing: 12

                    DetailChip {
                        objectName: "detailTypeBadge"
                        text: screen.typeLabel
                        fill: view.theme.primary
                        strong: true
                    }
                    Text {
                        objectName: "detailYear"
                        visible: screen.year !== ""
                        height: 26
                        verticalAlignment: Text.AlignVCenter
                        text: screen.year
                        color: view.theme.onSurface
                        font.pixelSize: view.theme.bodyMedium.size
                        font.weight: Font.DemiBold
                    }
                    Row {
                        objectName: "detailRating"
                        visible: screen.ratingText !== ""
                        height: 26
                        spacing: 5

                        SvgIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "star"
                            size: 15
                            color: view.theme.ink.rating
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: screen.ratingText
                            color: view.theme.onSurface
                            font.pixelSize: view.theme.bodyMedium.size
                            font.weight: Font.Bold
                        }
                    }
                }

                Text {
                    objectName: "detailTitle"
                    width: parent.width
                    text: screen.title
                    color: view.theme.onSurface
                    font.pixelSize: view.narrow ? view.theme.displayMedium.size : view.theme.displayLarge.size
                    font.weight: Font.Black
                    font.letterSpacing: view.theme.displayLarge.letterSpacing
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                Flow {
                    objectName: "detailGenres"
                    visible: screen.genres.length > 0
                    width: parent.width
                    spacing: 8

                    Repeater {
                        model: screen.genres

                        DetailChip {
                            required property string modelData

                            text: modelData
                            ink: view.theme.onSurface
                        }
                    }
                }

                Flow {
                    width: parent.width
                    spacing: 12

                    DetailActionButton {
                        objectName: "detailPlay"
                        primary: true
                        icon: "play"
                        text: qsTr("Reproducir")
                        onActivated: screen.play()
                        onActiveFocusChanged: if (activeFocus)
                            view.reveal(this)
                    }
                    DetailActionButton {
                        objectName: "detailWatchlist"
                        tinted: screen.isInWatchlist
                        icon: screen.watchlistIcon
                        text: screen.watchlistLabel
                        onActivated: screen.toggleWatchlist()
                        onActiveFocusChanged: if (activeFocus)
                            view.reveal(this)
                    }
                }

                Column {
                    objectName: "detailSynopsis"
                    visible: screen.synopsis !== ""
                    width: Math.min(parent.width, 860)
                    spacing: 8

                    Text {
                        text: qsTr("Sinopsis")
                        color: view.theme.onSurface
                        font.pixelSize: view.theme.titleMedium.size
                        font.weight: Font.Bold
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        width: parent.width
                        text: screen.synopsis
                        color: view.withAlpha(view.theme.onSurface, 0.78)
                        font.pixelSize: view.narrow ? view.theme.bodyMedium.size : view.theme.bodyLarge.size
                        lineHeight: 1.3
                        wrapMode: Text.Wrap
                    }
                }

                Flow {
                    objectName: "detailSelectors"
                    visible: screen.showSeasonSelector || screen.showQualitySelector
                    width: parent.width
                    spacing: 24

                    DetailSelector {
                        objectName: "seasonSelector"
                        visible: screen.showSeasonSelector
                        label: qsTr("Temporada:")
                        entries: screen.seasonEntries
                        currentIndex: screen.selectedSeasonIndex
                        selectedColor: view.theme.accentLight
                        onChosen: index => screen.selectSeason(index)
                        onFocusedChanged: if (focused)
                            view.reveal(this)
                    }
                    DetailSelector {
                        objectName: "qualitySelector"
                        visible: screen.showQualitySelector
                        label: qsTr("Calidad:")
                        entries: screen.qualityEntries
                        currentIndex: screen.qualitySelectorIndex
                        selectedColor: view.theme.primary
                        onChosen: index => screen.selectQuality(screen.qualities[index])
                        onFocusedChanged: if (focused)
                            view.reveal(this)
                    }
                }

                Loader {
                    objectName: "episodeSkeleton"
                    active: screen.isLoadingEpisodes
                    visible: active
                    width: parent.width

                    sourceComponent: SkeletonEpisodeList {
                        width: parent ? parent.width : 0
                    }
                }

                Column {
                    objectName: "episodeList"
                    visible: screen.showEpisodeList
                    width: parent.width
                    spacing: DetailLayout.cardSpacing()

                    Flow {
                        width: parent.width
                        spacing: 12

                        Text {
                            objectName: "episodesHeading"
                            height: 28
                            verticalAlignment: Text.AlignVCenter
                            text: screen.episodesHeading
                            color: view.theme.onSurface
                            font.pixelSize: view.theme.titleLarge.size
                            font.weight: Font.Bold
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        DetailChip {
                            objectName: "episodeCount"
                            text: screen.episodeCountText
                            ink: view.theme.accentLight
                        }
                    }

                    // Rows are updated in place: a card keeps its picture when the
                    // service's list replaces the one built from the part addresses.
                    Repeater {
                        model: screen.episodeModel

                        EpisodeCard {
                            objectName: "episodeCard"
                            width: parent.width
                            title: model.title
                            duration: model.duration
                            thumbnail: model.thumbnail
                            onActivated: screen.playEpisode(model.episode)
                            onActiveFocusChanged: if (activeFocus)
                                view.reveal(this)
                        }
                    }
                }

                Column {
                    objectName: "episodesEmpty"
                    visible: screen.showEmptyState
                    width: parent.width
                    spacing: 14

                    Text {
                        width: parent.width
                        text: screen.emptyStateText
                        color: view.theme.secondaryText
                        font.pixelSize: view.theme.bodyLarge.size
                        wrapMode: Text.Wrap
                    }
                    DetailActionButton {
                        objectName: "episodesRetry"
                        icon: "refresh-cw"
                        text: qsTr("Reintentar")
                        onActivated: screen.reloadEpisodes()
                        onActiveFocusChanged: if (activeFocus)
                            view.reveal(this)
                    }
                }
            }
        }

        // The pinned toolbar: its backdrop and the title's name appear as the header collapses.
        Rectangle {
            objectName: "detailToolbar"
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
            }
            z: 3
            height: DetailLayout.toolbarHeight()
            color: view.theme.pageBackground
            opacity: DetailLayout.toolbarOpacity(view.headerHeight, page.contentY)
            visible: opacity > 0

            Rectangle {
                anchors {
                    left: parent.left
                    right: parent.right
                    bottom: parent.bottom
                }
                height: 1
                color: view.theme.glassBorder
            }
            Text {
                anchors {
                    left: parent.left
                    right: parent.right
                    leftMargin: view.narrow ? 64 : 76
                    rightMargin: 24
                    verticalCenter: parent.verticalCenter
                }
                text: screen.title
                color: view.theme.onSurface
                font.pixelSize: view.theme.titleMedium.size
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }
    }
}
