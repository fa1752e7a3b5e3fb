import QtQuick
import Zentu

// A small turning ring: something is on its way. It turns only while visible.
Item {
    id: ring

    property real size: 18
    property color color: AppleTvTheme.darkTheme.onBackground

    implicitWidth: size
    implicitHeight: size

    Canvas {
        id: arc

        anchors.fill: parent
        onColorChanged: requestPaint()
        property color color: ring.color
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.lineWidth = 2.2;
            ctx.lineCap = "round";
            ctx.strokeStyle = Qt.rgba(color.r, color.g, color.b, 0.25);
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, width / 2 - 2, 0, 2 * Math.PI);
            ctx.stroke();
            ctx.strokeStyle = color;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, width / 2 - 2, 0, Math.PI * 0.6);
            ctx.stroke();
        }

        RotationAnimator on rotation  {
            from: 0
            to: 360
            duration: 800
            loops: Animation.Infinite
            running: ring.visible
        }
    }
}
