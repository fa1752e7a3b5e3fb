import QtQuick
import QtQuick.Shapes
import Zentu

// A turning three-quarter ring: the sign-in button while a token is being checked.
Item {
    id: ring

    property color color: AppleTvTheme.darkTheme.ink.onLight

    implicitWidth: 18
    implicitHeight: 18

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: ring.color
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width / 2 - 1
                radiusY: ring.height / 2 - 1
                startAngle: 0
                sweepAngle: 270
            }
        }
    }

    RotationAnimator on rotation  {
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
        running: ring.visible
    }
}
