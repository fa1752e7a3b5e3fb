import QtQuick
import Zentu

// The shared views side by side, for the screenshot run.
Rectangle {
    id: gallery

    property string inlinePhoto

    color: "black"

    Column {
        x: 24
        y: 24
        width: gallery.width - 48
        spacing: 24

        Row {
            spacing: 28

            ZentuLogo {
                size: 40
            }
            ZentuLogo {
                size: 28
                withWordmark: true
                anchors.verticalCenter: parent.verticalCenter
            }
            SkeletonCodeSegments {
            }
        }
        Row {
            spacing: 16

            Repeater {
                model: ProfileAvatarPresets.presets

                ProfileAvatar {
                    avatarId: modelData.id
                    isKids: modelData.isKids
                    isSelected: index === 1
                    size: 50
                }
            }
            UserAvatar {
                name: "  lucía"
                radius: 25
            }
            UserAvatar {
                name: "Ana"
                photo: gallery.inlinePhoto
                radius: 25
            }
            UserAvatar {
                name: ""
                photo: "data:image/png;base64,@@broken@@"
                radius: 25
            }
        }
        Row {
            width: parent.width
            spacing: 24

            SkeletonProfilePicker {
                width: parent.width * 0.45
                height: 150
            }
            SkeletonDeviceList {
                width: parent.width * 0.5
                height: 260
            }
        }
        SkeletonGrid {
            width: parent.width
            height: 320
            count: 8
        }
    }
}
