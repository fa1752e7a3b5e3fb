import QtQuick
import Zentu

// The progress bar's track: the whole track faint, the buffered part brighter, the played
// part white up to the thumb's centre. Laid across the bar with room for half a thumb at
// each end.
Item {
    id: shape

    // 0 ... 1: the buffered end's share of the stream.
    property real bufferedFraction: 0
    // The thumb's centre, from the track's left end.
    property real thumbCenter: 0
    property real trackHeight: 4
    property real thumbWidth: 12

    readonly property real trackLeft: thumbWidth / 2
    readonly property real trackWidth: Math.max(0, width - thumbWidth)

    Rectangle {
        id: track

        x: shape.trackLeft
        y: (shape.height - shape.trackHeight) / 2
        width: shape.trackWidth
        height: shape.trackHeight
        radius: height / 2
        color: PlayerTheme.trackFill

        Rectangle {
            objectName: "playerBufferedTrack"
            visible: shape.bufferedFraction > 0
            width: Math.min(track.width, shape.bufferedFraction * track.width)
            height: parent.height
            radius: parent.radius
            color: PlayerTheme.trackBuffered
        }
        Rectangle {
            readonly property real played: Math.max(0, Math.min(track.width, shape.thumbCenter))

            visible: played > 0
            width: played
            height: parent.height
            radius: parent.radius
            color: PlayerTheme.trackPlayed
        }
    }
}
