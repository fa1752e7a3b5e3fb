import QtQuick
import Zentu

// No one is signed in: why the video does not start, and the way to sign in.
PlayerPanel {
    id: panel

    signal signIn
    signal back

    readonly property var theme: AppleTvTheme.darkTheme

    objectName: "playerSignInPanel"
    maxWidth: PlayerTheme.signInPanelMaxWidth

    // The logo in an accent ring, shaped to the logo.
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: logo.width + 40
        height: logo.height + 28
        radius: height / 2
        color: Qt.rgba(panel.theme.primary.r, panel.theme.primary.g, panel.theme.primary.b, 0.12)
        border.color: Qt.rgba(panel.theme.primary.r, panel.theme.primary.g, panel.theme.primary.b, 0.8)
        border.width: 2

        ZentuLogo {
            id: logo

            anchors.centerIn: parent
            size: 44
        }
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("Iniciar sesión para reproducir")
        color: panel.theme.titleLarge.color
        font.pixelSize: panel.theme.titleLarge.size
        font.weight: panel.theme.titleLarge.weight
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("Para disfrutar del contenido y streaming de alta velocidad en ZENTU, vincula tu cuenta de Telegram o ingresa con tu token.")
        color: panel.theme.secondaryText
        font.pixelSize: 15
        lineHeight: 1.25
        wrapMode: Text.WordWrap
    }
    Item {
        width: parent.width
        height: 4
    }
    PlayerPanelButton {
        id: signInButton

        objectName: "playerSignInButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 300)
        primary: true
        icon: "log-in"
        text: qsTr("Iniciar Sesión")
        focus: true
        onActivated: panel.signIn()
        KeyNavigation.down: backButton
        KeyNavigation.tab: backButton
    }
    PlayerPanelButton {
        id: backButton

        objectName: "playerSignInBack"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 300)
        icon: "arrow-left"
        text: qsTr("Volver")
        onActivated: panel.back()
        KeyNavigation.up: signInButton
        KeyNavigation.tab: signInButton
    }
}
