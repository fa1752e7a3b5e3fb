import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// The large rotating banner of featured titles at the top of the home screen.
Item {
    id: view

    // MediaItem values.
    property alias items: billboard.items
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property real windowHeight: Window.window ? Window.window.height : height
    readonly property bool narrow: Breakpoints.isNarrow(windowWidth)
    readonly property bool isShort: billboard.isShort(windowHeight)
    readonly property alias billboard: billboard
    // False while the page is scrolled so far that no part of the banner shows.
    property bool onScreen: true
    readonly property bool _windowShown: Window.window !== null && Window.window.visibility !== Window.Minimized && Window.window.visibility !== Window.Hidden

    signal play(var item)
    signal info(var item)

    implicitHeight: billboard.heightFor(windowWidth, windowHeight)
    visible: billboard.count > 0
    clip: true

    HeroBillboard {
        id: billboard

        // Under another page, scrolled out of view, in a minimized window (or with no
        // titles) the banner holds still: turning pages nobody sees would keep the window
        // drawing. The timer keeps its beat, so the next turn comes on time once it shows.
        laidOut: pages.width > 0 && view.visible && view.onScreen && view._windowShown
        onAdvanceRequested: page => {
            pageAnimation.stop();
            pageAnimation.from = pages.contentX;
            pageAnimation.to = page * pages.width;
            pageAnimation.start();
        }
    }

    Component.onCompleted: billboard.open()
    Component.onDestruction: billboard.close()

    component Chip: Rectangle {
        property alias text: label.text
        property color fill: AppleTvTheme.darkTheme.fills.chipSelected

        height: 24
        width: label.implicitWidth + 18
        radius: AppleTvTheme.darkTheme.radii.chip
        color: fill
        border.color: AppleTvTheme.darkTheme.lines.badge
        border.width: 1

        Text {
            id: label

            anchors.centerIn: parent
            color: AppleTvTheme.darkTheme.ink.primary
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 0.6
        }
    }

    ListView {
        id: pages

        objectName: "heroPages"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        model: billboard.count
        onMovementEnded: billboard.pageSettled(Math.round(contentX / Math.max(1, width)))

        NumberAnimation {
            id: pageAnimation

            target: pages
            property: "contentX"
            duration: AppleTvTheme.darkTheme.motion.heroPage
            easing.type: Easing.InOutCubic
            onFinished: billboard.pageSettled(Math.round(pages.contentX / Math.max(1, pages.width)))
        }

        delegate: Item {
            id: page

            required property int index
            readonly property var item: billboard.items[index]
            readonly property string still: item.bannerUrl !== "" ? item.bannerUrl : item.imageUrl

            width: pages.width
            height: pages.height

            Rectangle {
                anchors.fill: parent
                color: AppleTvTheme.darkTheme.surfaces.hero
            }
            Loader {
                anchors.fill: parent
                active: page.still !== ""

                sourceComponent: ZentuNetworkImage {
                    imageUrl: page.still
                    alignment: Qt.AlignTop | Qt.AlignHCenter
                    // Decoded at the width drawn, in steps of 640 pixels so that resizing the
                    // window seldom decodes again, and never wider than 1920.
                    memCacheWidth: Math.min(1920, Math.max(640, Math.ceil(pages.width * Screen.devicePixelRatio / 640) * 640))
                }
            }
            // Darken towards the bottom and from the left so the text reads.
            Rectangle {
                anchors.fill: parent

                gradient: Gradient {
                    GradientStop {
                        position: 0.35
                        color: AppleTvTheme.darkTheme.veils.clear
                    }
                    GradientStop {
                        position: 1
                        color: AppleTvTheme.darkTheme.veils.heroScrim
                    }
                }
            }
            Rectangle {
                anchors.fill: parent

                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: AppleTvTheme.darkTheme.veils.side
                    }
                    GradientStop {
                        position: 0.6
                        color: AppleTvTheme.darkTheme.veils.clear
                    }
                }
            }

            Column {
                anchors {
                    left: parent.left
                    bottom: parent.bottom
                    leftMargin: view.narrow ? 20 : 48
                    bottomMargin: view.narrow ? 28 : 56
                }
                width: Math.min(view.narrow ? 540 : 640, page.width - 2 * anchors.leftMargin)
                spacing: view.narrow ? 10 : 14

                Flow {
                    width: parent.width
                    spacing: 8

                    Chip {
                        text: billboard.typeChip(page.item.type)
                        fill: AppleTvTheme.darkTheme.accents.typeChip
                    }
                    Row {
                        visible: page.item.rating !== ""
                        height: 24
                        spacing: 4

                        SvgIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "star"
                            size: 14
                            color: AppleTvTheme.darkTheme.ink.rating
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.item.rating
                            color: AppleTvTheme.darkTheme.ink.primary
                            font.pixelSize: 13
                            font.weight: Font.Bold
                        }
                    }
                    Chip {
                        objectName: "heroCountBadge"
                        visible: text !== ""
                        text: billboard.countBadge(page.index)
                    }
                }
                Text {
                    width: parent.width
                    text: page.item.title
                    color: AppleTvTheme.darkTheme.ink.primary
                    font.pixelSize: view.narrow ? 30 : 44
                    font.weight: Font.Black
                    font.letterSpacing: -0.5
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "heroMetadata"
                    visible: billboard.hasMetadataLine(page.index)
                    width: parent.width
                    text: billboard.metadataLine(page.index, view.narrow)
                    color: AppleTvTheme.darkTheme.ink.metadata
                    font.pixelSize: view.narrow ? 13 : 15
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "heroSynopsis"
                    visible: page.item.synopsis !== "" && !view.isShort
                    width: parent.width
                    text: page.item.synopsis
                    color: AppleTvTheme.darkTheme.ink.synopsis
                    font.pixelSize: view.narrow ? 13 : 15
                    lineHeight: 1.2
                    wrapMode: Text.Wrap
                    maximumLineCount: view.narrow ? 2 : 4
                    elide: Text.ElideRight
                }
                Flow {
                    width: parent.width
                    spacing: 12

                    HeroButton {
                        objectName: "heroPlay"
                        primary: true
                        icon: "play"
                        text: qsTr("Reproducir")
                        onActivated: view.play(page.item)
                    }
                    HeroButton {
                        objectName: "heroInfo"
                        icon: "info"
                        text: qsTr("Más información")
                        onActivated: view.info(page.item)
                    }
                }
            }
        }
    }

    Row {
        objectName: "heroDots"
        visible: billboard.count > 1
        anchors {
            right: parent.right
            bottom: parent.bottom
            rightMargin: view.narrow ? 20 : 48
            bottomMargin: view.narrow ? 28 : 56
        }
        spacing: 6

        Repeater {
            model: billboard.count

            Rectangle {
                required property int index
                readonly property bool current: index === billboard.currentIndex

                width: current ? (view.narrow ? 18 : 24) : 6
                height: 6
                radius: 3
                color: current ? AppleTvTheme.darkTheme.fills.light : AppleTvTheme.darkTheme.fills.dot

                Behavior on width  {
                    NumberAnimation {
                        duration: AppleTvTheme.darkTheme.motion.dots
                    }
                }
                Behavior on color  {
                    ColorAnimation {
                        duration: AppleTvTheme.darkTheme.motion.dots
                    }
                }
            }
        }
    }
}
