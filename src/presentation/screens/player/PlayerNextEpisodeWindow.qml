import QtQuick
import QtQuick.Controls.Basic
import Zentu

// "SIGUIENTE EPISODIO": the small frosted window in the last 20 s of an episode, with the
// next episode's title, the countdown to the automatic jump, "Saltar ahora" and a close
// button that cancels the jump.
FocusScope {
    id: window

    property PlayerScreen screen
    property Item backdrop
    property real maxWidth: 330

    objectName: "playerNextEpisode"
    width: maxWidth
    height: column.implicitHeight + 32

    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Siguiente episodio")

    FrostedGlass {
        anchors.fill: parent
        backdrop: window.backdrop
        radius: PlayerTheme.windowRadius
        blurRadius: PlayerTheme.glassBlur
        tint: PlayerTheme.windowTint
        borderColor: PlayerTheme.controlBorder
    }

    Column {
        id: column

        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        Item {
            width: parent.width
            height: close.height

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "skip-forward"
                    size: 14
                    color: PlayerTheme.speedAccent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("SIGUIENTE EPISODIO")
                    color: PlayerTheme.speedAccent
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    font.letterSpacing: 1.2
                }
            }
            PlayerGlassButton {
                id: close

                objectName: "playerNextEpisodeClose"
                anchors.right: parent.right
                size: 28
                icon: "x"
                iconSize: 14
                tooltip: qsTr("Cerrar")
                backdrop: window.backdrop
                onActivated: window.screen.closeNextEpisodeWindow()
            }
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: window.screen ? window.screen.nextEpisodeTitle : ""
            color: PlayerTheme.chipText
            font.pixelSize: 15
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            objectName: "playerNextEpisodeCountdown"
            width: parent.width
            text: qsTr("Saltando en %1s...").arg(window.screen ? window.screen.nextEpisodeCountdown : 0)
            color: PlayerTheme.secondaryText
            font.pixelSize: 13
        }
        Rectangle {
            id: skip

            objectName: "playerNextEpisodeSkip"
            width: parent.width
            height: 38
            radius: height / 2
            color: PlayerTheme.playDisc
            border.width: activeFocus ? 2 : 0
            border.color: AppleTvTheme.darkTheme.lines.focus
            scale: skipTap.pressed ? 0.97 : 1
            activeFocusOnTab: true

            Accessible.role: Accessible.Button
            Accessible.name: skipLabel.text
            Accessible.onPressAction: window.screen.playNextEpisode()

            Keys.onPressed: event => {
                if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
                    return;
                event.accepted = true;
                if (!event.isAutoRepeat)
                    window.screen.playNextEpisode();
            }

            Row {
                anchors.centerIn: parent
                spacing: 6

                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "play"
                    size: 14
                    color: PlayerTheme.playIcon
                }
                Text {
                    id: skipLabel

                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Saltar ahora")
                    color: PlayerTheme.playIcon
                    font.pixelSize: 14
                    font.weight: Font.Bold
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                id: skipTap

                onTapped: window.screen.playNextEpisode()
            }
        }
    }
}
