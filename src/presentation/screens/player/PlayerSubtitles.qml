import QtQuick
import Zentu

// The current subtitle text over the video, drawn here rather than by libmpv: centred,
// white on a translucent black box, near the bottom.
Item {
    id: subtitles

    property string text
    property real textSize: PlayerTheme.subtitleStyle.size

    objectName: "playerSubtitles"
    visible: text !== ""

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: PlayerTheme.subtitleBottomMargin
        width: label.width + 2 * PlayerTheme.subtitleSidePadding
        height: label.height + 8
        radius: 6
        color: PlayerTheme.subtitleBackground

        Text {
            id: label

            anchors.centerIn: parent
            width: Math.min(implicitWidth, subtitles.width - 4 * PlayerTheme.subtitleSidePadding)
            horizontalAlignment: Text.AlignHCenter
            text: subtitles.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: PlayerTheme.subtitleStyle.color
            font.pixelSize: subtitles.textSize
            font.weight: PlayerTheme.subtitleStyle.weight
            font.letterSpacing: 0
            font.wordSpacing: 0
            lineHeight: PlayerTheme.subtitleLineHeight
        }
    }
}
