import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// Sweeps a soft band of light across an outline: the outline is painted only through a
// diagonal gradient (base, highlight, base) that crosses it from left to right every
// period. Empty space stays empty.
Item {
    id: shimmer

    property int period: AppleTvTheme.darkTheme.motion.shimmer
    property color baseColor: AppleTvTheme.darkTheme.surfaces.placeholder
    property color highlightColor: AppleTvTheme.darkTheme.surfaces.shimmerHighlight
    default property alias content: outline.data

    implicitWidth: outline.childrenRect.width
    implicitHeight: outline.childrenRect.height

    ShimmerGradient {
        id: band

        boxWidth: shimmer.width
        boxHeight: shimmer.height

        NumberAnimation on value  {
            from: 0
            to: 1
            duration: shimmer.period
            loops: Animation.Infinite
            running: shimmer.visible
        }
    }

    Item {
        id: outline

        anchors.fill: parent
        visible: false
    }

    LinearGradient {
        id: gradient

        anchors.fill: parent
        visible: false
        start: band.start
        end: band.end

        gradient: Gradient {
            GradientStop {
                position: band.stop0
                color: shimmer.baseColor
            }
            GradientStop {
                position: band.stop1
                color: shimmer.highlightColor
            }
            GradientStop {
                position: band.stop2
                color: shimmer.baseColor
            }
        }
    }

    OpacityMask {
        anchors.fill: parent
        source: gradient
        maskSource: outline
    }
}
