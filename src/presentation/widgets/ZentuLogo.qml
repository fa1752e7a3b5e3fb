import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// The product logo. With the wordmark: the mark and "ZENTU"; without: the full logo asset.
// A drawn circle with a play glyph stands in while the asset loads or if it cannot be drawn.
Item {
    id: logo

    property real size: 40
    property bool withWordmark: false
    readonly property real wordmarkSize: Math.max(11, Math.min(18, size * 0.54))
    readonly property bool assetReady: asset.status === Image.Ready

    implicitWidth: row.implicitWidth
    implicitHeight: size

    Row {
        id: row

        height: logo.size
        spacing: 8

        Item {
            width: logo.assetReady ? asset.width : logo.size
            height: logo.size

            Image {
                id: asset

                height: logo.size
                width: implicitWidth > 0 && implicitHeight > 0 ? logo.size * implicitWidth / implicitHeight : logo.size
                fillMode: Image.PreserveAspectFit
                sourceSize.height: Math.ceil(logo.size * Screen.devicePixelRatio)
                // The mark is drawn in currentColor: white here. The full logo has its own colours.
                source: logo.withWordmark ? SvgIcons.assetUrl("assets/images/icon.svg", AppleTvTheme.darkTheme.ink.primary) : "qrc:/qt/qml/Zentu/assets/images/logo.svg"
                visible: logo.assetReady
            }
            Loader {
                active: !logo.assetReady
                sourceComponent: vectorFallback
            }
        }
        Text {
            visible: logo.withWordmark
            anchors.verticalCenter: parent.verticalCenter
            text: "ZENTU"
            color: AppleTvTheme.darkTheme.ink.primary
            font.weight: Font.Black
            font.letterSpacing: 1.6
            font.pixelSize: logo.wordmarkSize
        }
    }

    Component {
        id: vectorFallback

        Item {
            width: logo.size
            height: logo.size

            Rectangle {
                id: disc

                anchors.fill: parent
                radius: width / 2
                visible: false
            }
            // Diagonal, top-left blue to bottom-right light blue, painted through the disc.
            LinearGradient {
                anchors.fill: parent
                source: disc
                start: Qt.point(0, 0)
                end: Qt.point(width, height)

                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: AppleTvTheme.darkTheme.gradients.accentStart
                    }
                    GradientStop {
                        position: 1
                        color: AppleTvTheme.darkTheme.gradients.accentEnd
                    }
                }
            }
            SvgIcon {
                anchors.centerIn: parent
                name: "play"
                size: logo.size * 0.52
                color: AppleTvTheme.darkTheme.ink.primary
            }
        }
    }
}
