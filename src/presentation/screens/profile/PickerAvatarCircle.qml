import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// A profile avatar preset drawn at the picker's sizes: the preset's three-colour gradient
// from the top-left to the bottom-right corner, its icon in white, a ring and a glow in the
// preset's first colour. The owner decides the ring and the glow.
Item {
    id: circle

    property string presetId
    property real size: 100
    property real iconSize: 46
    property color ringColor: "transparent"
    property real ringWidth: 1
    // The glow: opacity of the first colour, blur, spread (pixels) and downward offset.
    property real glowOpacity: 0.35
    property real glowBlur: 14
    property real glowSpread: 0
    property real glowOffset: 6
    readonly property var preset: ProfileAvatarPresets.getPresetById(presetId)
    readonly property int _duration: AppleTvTheme.darkTheme.profiles.hoverMs

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        id: disc

        anchors.fill: parent
        radius: width / 2
        visible: false
    }

    LinearGradient {
        id: fill

        anchors.fill: parent
        source: disc
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        visible: false

        gradient: Gradient {
            GradientStop {
                position: 0
                color: circle.preset.colors[0]
            }
            GradientStop {
                position: 0.5
                color: circle.preset.colors[1]
            }
            GradientStop {
                position: 1
                color: circle.preset.colors[2]
            }
        }
    }

    DropShadow {
        anchors.fill: parent
        source: fill
        transparentBorder: true
        verticalOffset: circle.glowOffset
        radius: circle.glowBlur
        samples: Math.min(64, Math.round(circle.glowBlur) * 2 + 1)
        spread: circle.glowBlur > 0 ? Math.min(0.9, circle.glowSpread / circle.glowBlur) : 0
        color: Qt.rgba(circle.preset.colors[0].r, circle.preset.colors[0].g, circle.preset.colors[0].b, circle.glowOpacity)

        Behavior on color  {
            ColorAnimation {
                duration: circle._duration
            }
        }
    }

    Rectangle {
        objectName: "avatarRing"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: circle.ringWidth
        border.color: circle.ringColor

        Behavior on border.color  {
            ColorAnimation {
                duration: circle._duration
            }
        }
    }

    SvgIcon {
        anchors.centerIn: parent
        name: circle.preset.icon
        size: circle.iconSize
        strokeWidth: ProfileAvatarPresets.iconStrokeWidth
        color: AppleTvTheme.darkTheme.onSurface
    }
}
