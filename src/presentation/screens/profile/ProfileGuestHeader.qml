import QtQuick
import Zentu

// Signed out: the logo, what an account gives, and "Iniciar Sesión".
ProfilePanel {
    id: card

    signal signIn

    objectName: "guestHeader"
    implicitHeight: column.implicitHeight + 56

    Column {
        id: column

        x: 28
        y: 28
        width: parent.width - 56
        spacing: 14

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 76
            height: 76
            radius: 38
            color: card.account.accentTint
            border.color: card.account.accentBorder

            // The plain logo carries the word after its square mark: the frame shows the mark.
            Item {
                anchors.centerIn: parent
                width: 44
                height: 44
                clip: true

                ZentuLogo {
                    size: 44
                    withWordmark: false
                }
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Tu cuenta ZENTU")
            color: AppleTvTheme.darkTheme.onBackground
            font.pixelSize: AppleTvTheme.darkTheme.titleLarge.size
            font.weight: Font.Bold
        }
        Text {
            width: Math.min(parent.width, 520)
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Inicia sesión con tu token o Telegram para sincronizar tus dispositivos y disfrutar sin límites.")
            color: AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: AppleTvTheme.darkTheme.account.buttonTextSize
            lineHeight: 1.25
            wrapMode: Text.WordWrap
        }
        Item {
            width: 1
            height: 4
        }
        ProfileButton {
            objectName: "guestSignInButton"
            width: parent.width
            height: 48
            kind: "light"
            icon: "log-in"
            text: qsTr("Iniciar Sesión")
            onActivated: card.signIn()
        }
    }
}
