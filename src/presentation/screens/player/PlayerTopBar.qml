import QtQuick
import Zentu

// The overlay's top bar: back, the title with its episode line, the speed chip (wide
// windows only) and the quality and track badge.
Item {
    id: bar

    property PlayerScreen screen
    property Item backdrop
    property bool compact: false

    implicitHeight: back.height

    PlayerGlassButton {
        id: back

        objectName: "playerBackButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        size: PlayerOverlayLayout.backButtonSize(bar.width)
        icon: "arrow-left"
        iconSize: bar.compact ? 18 : 20
        active: true
        tooltip: qsTr("Volver")
        backdrop: bar.backdrop
        onActivated: bar.screen.goBack()
    }

    Column {
        anchors.left: back.right
        anchors.leftMargin: 14
        anchors.right: chips.left
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "playerTitle"
            width: parent.width
            text: bar.screen ? bar.screen.title : ""
            color: PlayerTheme.chipText
            font.pixelSize: bar.compact ? 15 : 18
            font.weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: bar.screen ? bar.screen.episodeTitle : ""
            color: PlayerTheme.secondaryText
            font.pixelSize: bar.compact ? 12 : 13
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Row {
        id: chips

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        PlayerGlassChip {
            objectName: "playerSpeedChip"
            visible: !bar.compact
            text: bar.screen ? bar.screen.rateText : ""
            highlighted: bar.screen && bar.screen.playbackRate !== 1
            accessibleName: qsTr("Velocidad: %1").arg(text)
            backdrop: bar.backdrop
            onActivated: bar.screen.openSpeedSheet()
        }
        PlayerGlassChip {
            objectName: "playerTrackBadge"
            text: bar.screen ? (bar.compact ? bar.screen.resolutionLabel : bar.screen.badgeLabel) : ""
            highlighted: bar.screen && bar.screen.hasTrackChoices
            accessibleName: qsTr("Audio y Subtítulos: %1").arg(text)
            backdrop: bar.backdrop
            onActivated: bar.screen.openTrackSheet()
        }
    }
}
