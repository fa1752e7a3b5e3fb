import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// The signed-in account's avatar: its photo, or the initial of its name on a blue gradient.
Item {
    id: avatar

    property string photo
    property string name
    property real radius: 15
    readonly property real diameter: 2 * radius
    readonly property int kind: avatarSource.kind

    implicitWidth: diameter
    implicitHeight: diameter

    UserAvatarSource {
        id: avatarSource

        photo: avatar.photo
        name: avatar.name
    }

    component Initials: Item {
        width: avatar.diameter
        height: avatar.diameter

        Rectangle {
            id: initialsDisc

            anchors.fill: parent
            radius: width / 2
            visible: false
        }
        LinearGradient {
            id: initialsFill

            anchors.fill: parent
            source: initialsDisc
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            visible: false

            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: AppleTvTheme.darkTheme.gradients.avatarStart
                }
                GradientStop {
                    position: 1
                    color: AppleTvTheme.darkTheme.gradients.avatarEnd
                }
            }
        }
        DropShadow {
            anchors.fill: parent
            source: initialsFill
            radius: 8
            samples: 17
            color: AppleTvTheme.darkTheme.accents.avatarGlow
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 1.2
            border.color: AppleTvTheme.darkTheme.lines.ring
        }
        Text {
            objectName: "avatarInitial"
            anchors.centerIn: parent
            text: avatarSource.initial
            color: AppleTvTheme.darkTheme.ink.primary
            font.bold: true
            font.pixelSize: Math.max(1, avatar.radius * 0.9)
        }
    }

    Component {
        id: initialsComponent

        Initials {
        }
    }

    Component {
        id: inlineComponent

        Item {
            width: avatar.diameter
            height: avatar.diameter

            Image {
                id: picture

                anchors.fill: parent
                source: avatarSource.imageUrl
                sourceSize: Qt.size(120, 120)
                fillMode: Image.PreserveAspectCrop
                visible: false
            }
            Rectangle {
                id: inlineMask

                anchors.fill: parent
                radius: width / 2
                visible: false
            }
            OpacityMask {
                anchors.fill: parent
                source: picture
                maskSource: inlineMask
                visible: picture.status === Image.Ready
            }
            // A picture that cannot be decoded falls back to the initial.
            Initials {
                visible: picture.status === Image.Error || picture.status === Image.Null
            }
        }
    }

    Component {
        id: networkComponent

        Item {
            width: avatar.diameter
            height: avatar.diameter

            Rectangle {
                id: networkMask

                anchors.fill: parent
                radius: width / 2
                visible: false
            }
            // Masked through its own layer: as the hidden source of a separate mask it was
            // never drawn, and the avatar stayed an empty circle.
            ZentuNetworkImage {
                id: network

                anchors.fill: parent
                imageUrl: avatarSource.imageUrl.toString()
                memCacheWidth: 120
                memCacheHeight: 120
                errorView: initialsComponent
                layer.enabled: true
                layer.effect: OpacityMask {
                    maskSource: networkMask
                }
            }
        }
    }

    Loader {
        objectName: "avatarContent"
        sourceComponent: avatarSource.kind === UserAvatarSource.Inline ? inlineComponent : avatarSource.kind === UserAvatarSource.Network ? networkComponent : initialsComponent
    }
}
