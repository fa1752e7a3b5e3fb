import QtQuick
import Zentu

// The navigation bars and the continue-watching shelf over a colourful page, so the
// frosted glass has something to blur, for the screenshot run.
Window {
    id: gallery

    // UserProfile of the signed-in account, or undefined for a guest.
    property var user
    // WatchHistoryItem values for the shelf.
    property var entries: []
    property int selectedIndex: 1
    readonly property bool narrow: Breakpoints.isNarrow(width)

    color: "black"
    visible: true

    // What lies behind the bars: a hero-like picture with bright shapes.
    Item {
        id: page

        anchors.fill: parent

        Rectangle {
            anchors.fill: parent

            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0
                    color: "#2A0F4F"
                }
                GradientStop {
                    position: 0.5
                    color: "#7A1F5C"
                }
                GradientStop {
                    position: 1
                    color: "#D9622B"
                }
            }
        }
        Repeater {
            model: [["#FFD60A", 0.12, 0.02, 0.22], ["#00E5FF", 0.42, -0.1, 0.3], ["#FF2A6D", 0.7, 0.05, 0.2], ["#34C759", 0.88, 0.3, 0.25], ["#5E5CE6", 0.25, 0.45, 0.28], ["#FF9F0A", 0.6, 0.55, 0.3]]

            Rectangle {
                required property var modelData

                x: modelData[1] * gallery.width - width / 2
                y: modelData[2] * gallery.height
                width: modelData[3] * Math.max(gallery.width, gallery.height)
                height: width
                radius: width / 2
                color: modelData[0]
                opacity: 0.85
            }
        }
        // Stripes: sharp edges show how strong the blur is.
        Repeater {
            model: 24

            Rectangle {
                required property int index

                x: index * gallery.width / 24
                width: gallery.width / 48
                height: 120
                color: index % 3 === 0 ? "white" : (index % 3 === 1 ? "#0A84FF" : "#111")
                opacity: 0.8
            }
        }
        Text {
            x: gallery.narrow ? 20 : 48
            y: gallery.height * 0.26
            text: "DUNE\nPARTE DOS"
            color: "white"
            font.pixelSize: gallery.narrow ? 44 : 64
            font.weight: Font.Black
            lineHeight: 0.9
        }
        // The page darkens towards the rows, as the home screen does.
        Rectangle {
            anchors.fill: parent

            gradient: Gradient {
                GradientStop {
                    position: 0.35
                    color: Qt.rgba(0, 0, 0, 0)
                }
                GradientStop {
                    position: 0.62
                    color: Qt.rgba(0, 0, 0, 0.92)
                }
                GradientStop {
                    position: 1
                    color: "black"
                }
            }
        }

        // On narrow windows the row runs under the bottom bar, as the home page's rows do
        // when scrolled, so that bar's glass has something to blur.
        ContinueWatchingShelf {
            objectName: "shelf"
            width: parent.width
            y: gallery.narrow ? gallery.height - height + 16 : gallery.height * 0.52
            items: gallery.entries
        }
    }

    GlassNavigationBar {
        objectName: "topBar"
        width: parent.width
        y: 8
        backdrop: page
        isCompact: gallery.narrow
        user: gallery.user
        selectedIndex: gallery.selectedIndex
    }

    GlassBottomNavigationBar {
        objectName: "bottomBar"
        visible: gallery.narrow
        width: parent.width
        anchors.bottom: parent.bottom
        backdrop: page
        selectedIndex: gallery.selectedIndex
    }
}
