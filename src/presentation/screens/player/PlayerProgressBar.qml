import QtQuick
import Zentu

// The seek bar: the track with its buffered range and a round thumb. Dragging it moves only
// the thumb (position reports are ignored meanwhile); releasing it seeks once.
Item {
    id: bar

    property PlayerScreen screen
    property real trackHeight: 4
    property real thumbRadius: 7

    readonly property real _value: screen ? screen.progressValue : 0

    function _fractionAt(x) {
        return shape.trackWidth > 0 ? Math.max(0, Math.min(1, (x - shape.trackLeft) / shape.trackWidth)) : 0;
    }

    objectName: "playerProgressBar"
    implicitHeight: 2 * PlayerTheme.thumbHaloRadius

    Accessible.role: Accessible.Slider
    Accessible.name: qsTr("Progreso")

    PlayerTrackShape {
        id: shape

        anchors.fill: parent
        trackHeight: bar.trackHeight
        thumbWidth: 2 * bar.thumbRadius
        bufferedFraction: bar.screen ? bar.screen.bufferedFraction : 0
        thumbCenter: bar._value * trackWidth
    }

    Rectangle {
        objectName: "playerProgressHalo"
        width: 2 * PlayerTheme.thumbHaloRadius
        height: width
        radius: width / 2
        x: shape.trackLeft + shape.thumbCenter - width / 2
        anchors.verticalCenter: parent.verticalCenter
        color: PlayerTheme.thumbHalo
        visible: mouse.pressed || mouse.containsMouse
    }
    Rectangle {
        // A soft shadow under the thumb lifts it off the track.
        width: thumb.width + 2
        height: width
        radius: width / 2
        x: thumb.x - 1
        y: thumb.y + 1
        color: PlayerTheme.thumbShadow
    }
    Rectangle {
        id: thumb

        width: 2 * bar.thumbRadius
        height: width
        radius: width / 2
        x: shape.trackLeft + shape.thumbCenter - bar.thumbRadius
        anchors.verticalCenter: parent.verticalCenter
        color: PlayerTheme.trackPlayed
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        preventStealing: true
        onPressed: mouse => bar.screen.beginProgressDrag(bar._fractionAt(mouse.x))
        onPositionChanged: mouse => {
            if (pressed)
                bar.screen.moveProgressDrag(bar._fractionAt(mouse.x));
        }
        onReleased: mouse => bar.screen.endProgressDrag(bar._fractionAt(mouse.x))
        onCanceled: bar.screen.endProgressDrag(bar.screen.dragProgressValue)
    }
}
