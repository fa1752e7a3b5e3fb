import QtQuick
import Zentu

// The overlay's bottom bar: position, seek bar and remaining time; under them the transport
// buttons on the left and the option buttons on the right, shrunk together when the window
// is too narrow for both.
Item {
    id: bar

    property PlayerScreen screen
    property Item backdrop
    // The page's size decides the button sizes.
    property real pageWidth: width
    property real pageHeight: 720

    readonly property bool isShort: PlayerOverlayLayout.isShort(pageHeight)
    readonly property bool compact: PlayerOverlayLayout.isCompact(pageWidth)
    readonly property real buttonSize: PlayerOverlayLayout.buttonSize(pageWidth, pageHeight)
    readonly property real iconSize: PlayerOverlayLayout.iconSize(pageWidth, pageHeight)
    readonly property real gap: isShort || compact ? 6 : 10
    readonly property real fit: Math.min(1, width / Math.max(1, left.implicitWidth + right.implicitWidth + 2 * gap))

    implicitHeight: progressRow.height + (isShort ? 2 : 6) + buttons.height * fit

    Item {
        id: progressRow

        width: parent.width
        height: progress.implicitHeight

        Text {
            id: positionLabel

            objectName: "playerPositionLabel"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: bar.screen ? bar.screen.positionText : ""
            color: PlayerTheme.chipText
            font.pixelSize: bar.isShort || bar.compact ? 11 : 13
            font.weight: Font.DemiBold
        }
        PlayerProgressBar {
            id: progress

            anchors.left: positionLabel.right
            anchors.leftMargin: 8
            anchors.right: remainingLabel.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            screen: bar.screen
            trackHeight: PlayerOverlayLayout.trackHeight(bar.pageWidth, bar.pageHeight)
            thumbRadius: PlayerOverlayLayout.thumbRadius(bar.pageWidth, bar.pageHeight)
        }
        Text {
            id: remainingLabel

            objectName: "playerRemainingLabel"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: bar.screen ? bar.screen.remainingText : ""
            color: PlayerTheme.secondaryText
            font.pixelSize: positionLabel.font.pixelSize
            font.weight: Font.DemiBold
        }
    }

    Item {
        id: buttons

        y: progressRow.height + (bar.isShort ? 2 : 6)
        width: bar.width / bar.fit
        height: Math.max(left.implicitHeight, right.implicitHeight)
        scale: bar.fit
        transformOrigin: Item.TopLeft

        Row {
            id: left

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: bar.gap

            PlayerGlassButton {
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.screen && bar.screen.hasPreviousEpisode
                size: bar.buttonSize
                icon: "skip-back"
                iconSize: bar.iconSize + 2
                tooltip: qsTr("Episodio anterior")
                backdrop: bar.backdrop
                onActivated: bar.screen.playPreviousEpisode()
            }
            PlayerGlassButton {
                objectName: "playerSeekBack"
                anchors.verticalCenter: parent.verticalCenter
                size: bar.buttonSize + 2
                icon: "rotate-ccw"
                iconSize: bar.iconSize + 2
                tooltip: qsTr("Retroceder 10s (←)")
                backdrop: bar.backdrop
                onActivated: bar.screen.seekRelative(-10)
            }
            PlayerPlayButton {
                anchors.verticalCenter: parent.verticalCenter
                size: PlayerOverlayLayout.playButtonSize(bar.pageWidth, bar.pageHeight)
                iconSize: PlayerOverlayLayout.playIconSize(bar.pageWidth, bar.pageHeight)
                playing: bar.screen && bar.screen.isPlaying
                onActivated: bar.screen.togglePlayPause()
            }
            PlayerGlassButton {
                objectName: "playerSeekForward"
                anchors.verticalCenter: parent.verticalCenter
                size: bar.buttonSize + 2
                icon: "rotate-cw"
                iconSize: bar.iconSize + 2
                tooltip: qsTr("Adelantar 10s (→)")
                backdrop: bar.backdrop
                onActivated: bar.screen.seekRelative(10)
            }
            PlayerGlassButton {
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.screen && bar.screen.hasNextEpisode
                size: bar.buttonSize
                icon: "skip-forward"
                iconSize: bar.iconSize + 2
                tooltip: qsTr("Siguiente episodio")
                backdrop: bar.backdrop
                onActivated: bar.screen.playNextEpisode()
            }
        }

        Row {
            id: right

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: bar.gap

            PlayerGlassButton {
                objectName: "playerTracksButton"
                size: bar.buttonSize
                icon: "subtitles"
                iconSize: bar.iconSize
                active: bar.screen && bar.screen.hasTrackChoices
                tooltip: qsTr("Audio y Subtítulos (A/S)")
                backdrop: bar.backdrop
                onActivated: bar.screen.openTrackSheet()
            }
            PlayerGlassButton {
                id: speedButton

                readonly property bool normal: bar.screen === null || bar.screen.playbackRate === 1

                objectName: "playerSpeedButton"
                size: bar.buttonSize
                active: !normal
                tooltip: qsTr("Velocidad: %1 ([ / ])").arg(bar.screen ? bar.screen.rateText : "1.0x")
                backdrop: bar.backdrop
                onActivated: bar.screen.openSpeedSheet()
                onLongPressed: bar.screen.cycleSpeed(false)

                Text {
                    anchors.centerIn: parent
                    text: speedButton.normal ? "1x" : bar.screen.rateText
                    color: speedButton.normal ? PlayerTheme.iconIdle : PlayerTheme.speedAccent
                    font.pixelSize: Math.max(9, bar.iconSize - (speedButton.normal ? 5 : 7))
                    font.weight: Font.Bold
                }
            }
            PlayerGlassButton {
                size: bar.buttonSize
                icon: "picture-in-picture-2"
                iconSize: bar.iconSize
                active: bar.screen && bar.screen.isPipMode
                tooltip: qsTr("Picture in Picture (P)")
                backdrop: bar.backdrop
                onActivated: bar.screen.togglePip()
            }
            PlayerGlassButton {
                objectName: "playerFullscreenButton"
                size: bar.buttonSize
                icon: bar.screen && bar.screen.isFullscreen ? "minimize" : "maximize"
                iconSize: bar.iconSize + 2
                active: bar.screen && bar.screen.isFullscreen
                tooltip: bar.screen && bar.screen.isFullscreen ? qsTr("Salir de pantalla completa (F)") : qsTr("Pantalla completa (F)")
                backdrop: bar.backdrop
                onActivated: bar.screen.toggleFullscreen()
            }
        }
    }
}
