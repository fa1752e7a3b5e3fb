import QtQuick
import Zentu

// The account page. Until it is built: says what it will hold.
PlaceholderPage {
    property var home

    objectName: "profileScreenView"
    icon: "user"
    heading: "Tu perfil"
    description: "Tu cuenta, tus perfiles, tu lista, tu historial y los dispositivos vinculados llegarán en una próxima versión."
}
