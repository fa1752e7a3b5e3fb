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
    readonly property bool narrow: windowWidth < 720
    readonly property bool isShort: billboard.isShort(windowHeight)
    readonly property alias billboard: billboard

    signal play(var item)
    signal info(var item)

    implicitHeight: billboard.heightFor(windowWidth, windowHeight)
    visible: billboard.count > 0
    clip: true

    HeroBillboard {
        id: billboard

        laidOut: pages.width > 0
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
        property color fill: Qt.rgba(1, 1, 1, 0.16)

        height: 24
        width: label.implicitWidth + 18
        radius: 7
        color: fill
        border.color: Qt.rgba(1, 1, 1, 0.14)
        border.width: 1

        Text {
            id: label

            anchors.centerIn: parent
            color: "white"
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
            duration: 900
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
                color: "#050506"
            }
            Loader {
                anchors.fill: parent
                active: page.still !== ""

                sourceComponent: ZentuNetworkImage {
                    imageUrl: page.still
                    alignment: Qt.AlignTop | Qt.AlignHCenter
                    memCacheWidth: 1920
                }
            }
            // Darken towards the bottom and from the left so the text reads.
            Rectangle {
                anchors.fill: parent

                gradient: Gradient {
                    GradientStop {
                        position: 0.35
                        color: Qt.rgba(0, 0, 0, 0)
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(0, 0, 0, 0.95)
                    }
                }
            }
            Rectangle {
                anchors.fill: parent

                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: Qt.rgba(0, 0, 0, 0.8)
                    }
                    GradientStop {
                        position: 0.6
                        color: Qt.rgba(0, 0, 0, 0)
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
                        fill: Qt.rgba(0, 122 / 255, 1, 0.85)
                    }
                    Row {
                        visible: page.item.rating !== ""
                        height: 24
                        spacing: 4

                        SvgIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "star"
                            size: 14
                            color: "#FFD60A"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.item.rating
                            color: "white"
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
                    color: "white"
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
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font.pixelSize: view.narrow ? 13 : 15
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "heroSynopsis"
                    visible: page.item.synopsis !== "" && !view.isShort
                    width: parent.width
                    text: page.item.synopsis
                    color: Qt.rgba(1, 1, 1, 0.7)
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
                        text: "Reproducir"
                        onActivated: view.play(page.item)
                    }
                    HeroButton {
                        objectName: "heroInfo"
                        icon: "info"
                        text: "Más información"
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
                color: current ? "white" : Qt.rgba(1, 1, 1, 0.35)

                Behavior on width  {
                    NumberAnimation {
                        duration: 300
                    }
                }
                Behavior on color  {
                    ColorAnimation {
                        duration: 300
                    }
                }
            }
        }
    }
}
