import QtQuick
import Zentu

// Choosing the viewer profile. Until it is built: says what it will do.
PlaceholderPage {
    property var home

    objectName: "profilePickerScreenView"
    icon: "smile"
    heading: "¿Quién está viendo?"
    description: "Aquí elegirás entre los perfiles de tu cuenta. Esta pantalla llegará en una próxima versión."
}
