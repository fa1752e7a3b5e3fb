import QtQuick
import Zentu

// "Perfiles": signed out, an invitation; signed in, the account's profiles with "Administrar"
// and a row per profile ("Activo" or "Activar").
Column {
    id: tab

    property ProfileScreen screen
    readonly property var account: AppleTvTheme.darkTheme.account

    objectName: "profilesTab"
    spacing: 12

    ProfileEmptyState {
        objectName: "profilesSignedOut"
        width: parent.width
        visible: !tab.screen.isSignedIn
        icon: "users"
        title: qsTr("Inicia sesión para gestionar perfiles")
        message: qsTr("Crea hasta 5 perfiles para que cada miembro de la familia tenga su propio historial y recomendaciones.")
    }
    ProfileFailureState {
        width: parent.width
        visible: tab.screen.isSignedIn && tab.screen.profilesFailed && tab.screen.profiles.length === 0
        title: qsTr("No se pudieron cargar los perfiles")
        onRetry: tab.screen.retryProfiles()
    }
    ProfilePanel {
        objectName: "profilesSummaryCard"
        width: parent.width
        visible: tab.screen.isSignedIn && !(tab.screen.profilesFailed && tab.screen.profiles.length === 0)
        height: summary.implicitHeight + 36

        Column {
            id: summary

            x: 18
            y: 18
            width: parent.width - 36 - manageButton.width - 16
            spacing: 4

            Text {
                text: qsTr("Perfiles de la cuenta")
                color: AppleTvTheme.darkTheme.onBackground
                font.pixelSize: AppleTvTheme.darkTheme.account.cardTitleSize
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                text: tab.screen.profilesSummary
                color: AppleTvTheme.darkTheme.secondaryText
                font.pixelSize: AppleTvTheme.darkTheme.account.captionSize
                lineHeight: 1.2
                wrapMode: Text.WordWrap
            }
        }
        ProfileButton {
            id: manageButton

            objectName: "manageProfilesButton"
            anchors {
                right: parent.right
                rightMargin: 18
                verticalCenter: parent.verticalCenter
            }
            height: 40
            horizontalPadding: 16
            fontSize: AppleTvTheme.darkTheme.bodyMedium.size
            kind: "light"
            icon: "users"
            text: qsTr("Administrar")
            Accessible.name: qsTr("Administrar perfiles")
            onActivated: tab.screen.openProfilePicker()
        }
    }
    Repeater {
        model: tab.screen.isSignedIn ? tab.screen.profiles : []

        ProfilePanel {
            id: row

            required property var modelData
            readonly property bool isActive: modelData.id === tab.screen.activeProfileId

            objectName: "profileRow"
            width: tab.width
            height: 78
            radius: 16
            border.color: isActive ? AppleTvTheme.darkTheme.primary : tab.account.panelBorder
            border.width: isActive ? 1.5 : 1

            ProfileAvatar {
                id: avatar

                x: 16
                anchors.verticalCenter: parent.verticalCenter
                size: 50
                avatarId: row.modelData.avatar
                isKids: row.modelData.isKids
                isSelected: row.isActive
            }
            Column {
                anchors {
                    left: avatar.right
                    leftMargin: 14
                    right: action.left
                    rightMargin: 12
                    verticalCenter: parent.verticalCenter
                }
                spacing: 4

                Row {
                    width: parent.width
                    spacing: 8

                    Text {
                        id: name

                        width: Math.min(implicitWidth, parent.width - (kids.visible ? kids.width + 8 : 0))
                        text: row.modelData.name
                        color: AppleTvTheme.darkTheme.onBackground
                        font.pixelSize: AppleTvTheme.darkTheme.bodyLarge.size
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    KidsLabel {
                        id: kids

                        anchors.verticalCenter: name.verticalCenter
                        visible: row.modelData.isKids
                    }
                }
                Text {
                    objectName: "profileStatus"
                    width: parent.width
                    text: tab.screen.profileStatus(row.modelData, row.isActive)
                    color: row.isActive ? AppleTvTheme.darkTheme.accentLight : AppleTvTheme.darkTheme.secondaryText
                    font.pixelSize: AppleTvTheme.darkTheme.account.captionSize
                    elide: Text.ElideRight
                }
            }
            Item {
                id: action

                anchors {
                    right: parent.right
                    rightMargin: 16
                    verticalCenter: parent.verticalCenter
                }
                width: row.isActive ? activeLabel.width : activateButton.width
                height: 36

                Row {
                    id: activeLabel

                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.isActive
                    spacing: 6
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Activo")

                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "circle-check"
                        size: 18
                        color: AppleTvTheme.darkTheme.accentLight
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Activo")
                        color: AppleTvTheme.darkTheme.accentLight
                        font.pixelSize: AppleTvTheme.darkTheme.bodyMedium.size
                        font.weight: Font.Bold
                    }
                }
                ProfileButton {
                    id: activateButton

                    objectName: "activateProfileButton"
                    visible: !row.isActive
                    height: 36
                    horizontalPadding: 16
                    fontSize: AppleTvTheme.darkTheme.account.captionSize
                    kind: "outline"
                    text: qsTr("Activar")
                    Accessible.name: qsTr("Activar %1").arg(row.modelData.name)
                    onActivated: tab.screen.activateProfile(row.modelData)
                }
            }
        }
    }
}
