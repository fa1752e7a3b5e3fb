import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// Signed in: the account's photo in a blue ring, its name and handle, the active viewer
// profile with "Cambiar", and "Cerrar Sesión".
Item {
    id: header

    // A UserProfile, and the active AccountProfile (undefined when none).
    property var user
    property var activeProfile
    readonly property var account: AppleTvTheme.darkTheme.account

    signal changeProfile
    signal signOut

    objectName: "accountHeader"
    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: parent.width
        spacing: 12

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 104
            height: 104

            RectangularGlow {
                anchors.fill: ring
                glowRadius: 14
                spread: 0.1
                cornerRadius: ring.radius + glowRadius
                color: header.account.accentGlow
            }
            Rectangle {
                id: ring

                anchors.fill: parent
                radius: width / 2
                color: AppleTvTheme.darkTheme.pageBackground
                border.color: AppleTvTheme.darkTheme.primary
                border.width: 2.5
            }
            UserAvatar {
                objectName: "accountAvatar"
                anchors.centerIn: parent
                radius: 48
                photo: header.user ? header.user.photoUrl : ""
                name: header.user ? header.user.firstName : ""
            }
        }
        Text {
            objectName: "accountName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: header.user ? header.user.firstName : ""
            color: AppleTvTheme.darkTheme.onBackground
            font.pixelSize: AppleTvTheme.darkTheme.displayMedium.size
            font.weight: Font.Black
            elide: Text.ElideRight
        }
        Text {
            objectName: "accountHandle"
            width: parent.width
            visible: header.user !== undefined && header.user.username !== ""
            horizontalAlignment: Text.AlignHCenter
            text: header.user ? "@" + header.user.username : ""
            color: AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: AppleTvTheme.darkTheme.account.buttonTextSize
            elide: Text.ElideRight
        }
        Item {
            width: 1
            height: 4
        }
        // The active profile, while there is one.
        ProfilePanel {
            id: profileRow

            objectName: "activeProfileRow"
            visible: header.activeProfile !== undefined && header.activeProfile !== null
            width: parent.width
            height: 66
            radius: 16
            border.color: visible && header.activeProfile.isKids ? AppleTvTheme.darkTheme.accentLight : header.account.panelBorder

            ProfileAvatar {
                id: activeAvatar

                x: 14
                anchors.verticalCenter: parent.verticalCenter
                size: 38
                avatarId: profileRow.visible ? header.activeProfile.avatar : ""
                isKids: profileRow.visible && header.activeProfile.isKids
            }
            Column {
                anchors {
                    left: activeAvatar.right
                    leftMargin: 12
                    right: changeButton.left
                    rightMargin: 12
                    verticalCenter: parent.verticalCenter
                }
                spacing: 3

                Row {
                    width: parent.width
                    spacing: 8

                    Text {
                        id: profileName

                        objectName: "activeProfileName"
                        width: Math.min(implicitWidth, parent.width - (kidsLabel.visible ? kidsLabel.width + 8 : 0))
                        text: profileRow.visible ? header.activeProfile.name : ""
                        color: AppleTvTheme.darkTheme.onBackground
                        font.pixelSize: AppleTvTheme.darkTheme.bodyLarge.size
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    KidsLabel {
                        id: kidsLabel

                        anchors.verticalCenter: profileName.verticalCenter
                        visible: profileRow.visible && header.activeProfile.isKids
                    }
                }
                Text {
                    text: qsTr("Perfil Activo")
                    color: AppleTvTheme.darkTheme.secondaryText
                    font.pixelSize: AppleTvTheme.darkTheme.account.captionSize
                }
            }
            ProfileButton {
                id: changeButton

                objectName: "changeProfileButton"
                anchors {
                    right: parent.right
                    rightMargin: 12
                    verticalCenter: parent.verticalCenter
                }
                height: 36
                horizontalPadding: 14
                fontSize: AppleTvTheme.darkTheme.account.captionSize
                kind: "control"
                icon: "users"
                text: qsTr("Cambiar")
                Accessible.name: qsTr("Cambiar de perfil")
                onActivated: header.changeProfile()
            }
        }
        ProfileButton {
            objectName: "signOutButton"
            width: parent.width
            height: 48
            kind: "danger"
            icon: "log-out"
            text: qsTr("Cerrar Sesión")
            onActivated: header.signOut()
        }
    }
}
