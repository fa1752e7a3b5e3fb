import QtQuick
import Zentu

// Sign-in. Until it is built: says how signing in will work and hands back no user.
PlaceholderPage {
    property var home

    objectName: "loginScreenView"
    icon: "qr-code"
    heading: "Iniciar Sesión"
    description: "Podrás entrar con un código QR, un código de activación o pegando tu token. Esta pantalla llegará en una próxima versión."
}
