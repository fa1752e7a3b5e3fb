import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// The signed-in side of the top bar: the "NIÑOS" chip while a kids profile is active (wide
// bar only) and the avatar. It binds to ProfileService itself, so switching profiles on
// another page redraws it without the bar's owner doing anything.
Row {
    id: userButton

    // The signed-in account (UserProfile), for the photo and initial when no profile is active.
    property var user
    property bool isCompact: false
    // What lies behind, blurred into the chip's glass.
    property Item backdrop

    signal tapped

    readonly property bool hasProfile: ProfileService.hasActiveProfile
    readonly property bool kids: ProfileService.isKidsActive

    spacing: 10

    Item {
        objectName: "navKidsChip"
        anchors.verticalCenter: parent.verticalCenter
        visible: userButton.kids && !userButton.isCompact
        width: kidsRow.implicitWidth + 22
        height: 28

        FrostedGlass {
            anchors.fill: parent
            backdrop: userButton.backdrop
            radius: height / 2
            tint: AppleTvTheme.darkTheme.glass.kids
            borderColor: AppleTvTheme.darkTheme.glass.kidsBorder
        }

        Row {
            id: kidsRow

            anchors.centerIn: parent
            spacing: 5

            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "sparkles"
                size: 13
                color: AppleTvTheme.darkTheme.ink.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("NIÑOS")
                color: AppleTvTheme.darkTheme.ink.accent
                font.pixelSize: 11
                font.weight: Font.Bold
                font.letterSpacing: 0.8
            }
        }
    }

    Item {
        id: avatar

        objectName: "navAvatar"
        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 38
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: userButton.hasProfile ? qsTr("Cuenta, perfil %1").arg(ProfileService.activeProfile.name) : qsTr("Cuenta")
        Accessible.onPressAction: userButton.tapped()
        scale: tap.pressed ? 0.92 : (hover.hovered ? 1.06 : 1)

        // What the avatar shows, for tests: "profile" or "account".
        readonly property string kind: userButton.hasProfile ? "profile" : "account"

        Keys.onPressed: event => {
            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
                return;
            event.accepted = true;
            if (!event.isAutoRepeat)
                userButton.tapped();
        }

        Behavior on scale  {
            NumberAnimation {
                duration: AppleTvTheme.darkTheme.motion.reveal
                easing.type: Easing.OutCubic
            }
        }

        Item {
            id: face

            anchors.fill: parent
            layer.enabled: true

            layer.effect: OpacityMask {
                maskSource: Rectangle {
                    width: face.width
                    height: face.height
                    radius: width / 2
                }
            }

            ProfileAvatar {
                objectName: "navProfileAvatar"
                visible: userButton.hasProfile
                anchors.fill: parent
                size: 38
                avatarId: userButton.hasProfile ? ProfileService.activeProfile.avatar : ""
                isKids: userButton.hasProfile && ProfileService.activeProfile.isKids
                isSelected: userButton.kids
            }

            Rectangle {
                visible: !userButton.hasProfile
                anchors.fill: parent
                radius: width / 2
                color: AppleTvTheme.darkTheme.fills.control
                border.width: 1
                border.color: AppleTvTheme.darkTheme.lines.control

                UserAvatar {
                    objectName: "navUserAvatar"
                    anchors.centerIn: parent
                    radius: 15
                    photo: userButton.user ? userButton.user.photoUrl : ""
                    name: userButton.user ? userButton.user.firstName : ""
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: width / 2
            color: "transparent"
            visible: avatar.activeFocus
            border.width: 2
            border.color: AppleTvTheme.darkTheme.lines.selected
        }

        HoverHandler {
            id: hover

            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: tap

            onTapped: userButton.tapped()
        }
    }
}
