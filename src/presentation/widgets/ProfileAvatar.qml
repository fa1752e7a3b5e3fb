import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// A viewer profile's avatar: a circle in its preset's three-colour gradient with the
// preset's icon in white, a ring (white when selected, light blue for a kids profile) and
// a soft glow in the preset's first colour.
Item {
    id: avatar

    // The profile's avatar preset id and kids flag.
    property string avatarId
    property bool isKids: false
    property real size: 38
    property bool isSelected: false
    readonly property var preset: ProfileAvatarPresets.getPresetById(avatarId)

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
                color: avatar.preset.colors[0]
            }
            GradientStop {
                position: 0.5
                color: avatar.preset.colors[1]
            }
            GradientStop {
                position: 1
                color: avatar.preset.colors[2]
            }
        }
    }

    DropShadow {
        anchors.fill: parent
        source: fill
        verticalOffset: 3
        radius: avatar.isSelected ? 16 : 8
        samples: avatar.isSelected ? 33 : 17
        spread: avatar.isSelected ? 0.15 : 0
        color: Qt.rgba(avatar.preset.colors[0].r, avatar.preset.colors[0].g, avatar.preset.colors[0].b, avatar.isSelected ? 0.5 : 0.3)
    }

    Rectangle {
        objectName: "avatarRing"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: avatar.isSelected ? 2.5 : 1.2
        border.color: avatar.isSelected ? AppleTvTheme.darkTheme.lines.selected : (avatar.isKids ? AppleTvTheme.darkTheme.lines.kidsRing : AppleTvTheme.darkTheme.lines.ring)
    }

    SvgIcon {
        anchors.centerIn: parent
        name: avatar.preset.icon
        size: avatar.size * 0.48
        strokeWidth: ProfileAvatarPresets.iconStrokeWidth
        color: AppleTvTheme.darkTheme.ink.primary
    }
}
