import QtQuick
import Zentu

// The compact controls over the small picture-in-picture window: the title with restore and
// close at the top, back 10 s, play/pause and forward 10 s in the middle, a thin progress
// bar at the foot. They come with the pointer and go 3 s after it stops; a tap that no
// button takes shows or hides them, and dragging the picture moves the window.
Item {
    id: pip

    property PlayerScreen screen
    property Item backdrop
    readonly property bool shown: screen !== null && screen.showPipControls

    function _onButton(position) {
        if (!pip.shown)
            return false;
        for (const button of [restore, close, seekBack, playPause, seekForward]) {
            const point = button.mapFromItem(pip, position.x, position.y);
            if (button.contains(point))
                return true;
        }
        return false;
    }

    objectName: "playerPipOverlay"

    HoverHandler {
        onHoveredChanged: if (hovered)
            pip.screen.pipPointerEntered()
        onPointChanged: if (hovered)
            pip.screen.pipPointerMoved()
    }
    // A tap on a button is the button's alone.
    TapHandler {
        onTapped: eventPoint => {
            if (!pip._onButton(eventPoint.position))
                pip.screen.pipTapped();
        }
    }
    DragHandler {
        target: null
        onActiveChanged: if (active && pip.Window.window)
            pip.Window.window.startSystemMove()
    }

    Item {
        id: controls

        objectName: "playerPipControls"
        anchors.fill: parent
        opacity: pip.shown ? 1 : 0
        // Visible from the moment they are called for, not from the fade's first frame: a
        // click that follows the pointer straight in belongs to the button under it.
        visible: pip.shown || opacity > 0
        // Hidden controls take no taps: the tap toggles them back.
        enabled: pip.shown

        Behavior on opacity  {
            NumberAnimation {
                duration: PlayerTheme.pipFadeDuration
            }
        }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: PlayerTheme.pipShadeTop
                }
                GradientStop {
                    position: 0.5
                    color: "transparent"
                }
                GradientStop {
                    position: 1
                    color: PlayerTheme.pipShadeBottom
                }
            }
        }

        Row {
            id: topRow

            x: PlayerTheme.pipPadding
            y: PlayerTheme.pipPadding
            width: parent.width - 2 * PlayerTheme.pipPadding
            spacing: 6

            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: topRow.width - restore.width - close.width - 2 * topRow.spacing
                text: pip.screen ? pip.screen.title : ""
                color: PlayerTheme.chipText
                font.pixelSize: 13
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            PlayerGlassButton {
                id: restore

                objectName: "playerPipRestore"
                size: PlayerTheme.pipButtonSize
                icon: "maximize"
                iconSize: 15
                tooltip: qsTr("Restaurar ventana (P)")
                backdrop: pip.backdrop
                onActivated: pip.screen.togglePip()
            }
            PlayerGlassButton {
                id: close

                objectName: "playerPipClose"
                size: PlayerTheme.pipButtonSize
                icon: "x"
                iconSize: 15
                tooltip: qsTr("Cerrar")
                backdrop: pip.backdrop
                onActivated: pip.screen.closeFromPip()
            }
        }

        Row {
            anchors.centerIn: parent
            spacing: 18

            PlayerGlassButton {
                id: seekBack

                objectName: "playerPipSeekBack"
                anchors.verticalCenter: parent.verticalCenter
                size: PlayerTheme.pipButtonSize + 2
                icon: "rotate-ccw"
                iconSize: 16
                tooltip: qsTr("Retroceder 10s (←)")
                backdrop: pip.backdrop
                onActivated: pip.screen.pipSeek(-10)
            }
            PlayerPlayButton {
                id: playPause

                objectName: "playerPipPlayPause"
                anchors.verticalCenter: parent.verticalCenter
                size: PlayerTheme.pipPlayDiscSize
                iconSize: 18
                playing: pip.screen && pip.screen.isPlaying
                onActivated: pip.screen.pipTogglePlayPause()
            }
            PlayerGlassButton {
                id: seekForward

                objectName: "playerPipSeekForward"
                anchors.verticalCenter: parent.verticalCenter
                size: PlayerTheme.pipButtonSize + 2
                icon: "rotate-cw"
                iconSize: 16
                tooltip: qsTr("Adelantar 10s (→)")
                backdrop: pip.backdrop
                onActivated: pip.screen.pipSeek(10)
            }
        }

        Rectangle {
            objectName: "playerPipProgress"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: PlayerTheme.pipProgressHeight
            color: PlayerTheme.pipProgressTrack

            Rectangle {
                width: parent.width * (pip.screen ? pip.screen.progressValue : 0)
                height: parent.height
                color: PlayerTheme.trackPlayed
            }
        }
    }
}
