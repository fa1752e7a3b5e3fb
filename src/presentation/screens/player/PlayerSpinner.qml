import QtQuick
import Zentu

// An open ring that turns while it is visible (and not at all otherwise).
Item {
    id: spinner

    property real size: PlayerTheme.spinnerSize
    property color color: "white"
    property real lineWidth: Math.max(3, size / 11)

    implicitWidth: size
    implicitHeight: size

    Canvas {
        id: arc

        anchors.fill: parent
        // Drawn once; the turning is done by the render thread.
        renderStrategy: Canvas.Cooperative
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.lineWidth = spinner.lineWidth;
            ctx.lineCap = "round";
            ctx.strokeStyle = Qt.rgba(spinner.color.r, spinner.color.g, spinner.color.b, 0.18);
            const r = (width - spinner.lineWidth) / 2;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI);
            ctx.stroke();
            ctx.strokeStyle = spinner.color;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, Math.PI * 0.9);
            ctx.stroke();
        }

        RotationAnimator on rotation  {
            from: 0
            to: 360
            duration: PlayerTheme.spinnerTurnDuration
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
