import QtQuick
import Zentu

// Search. Until it is built: says what it will do. A chosen result will open its title
// through home.openDetail(item).
PlaceholderPage {
    property var home

    objectName: "searchScreenView"
    icon: "search"
    heading: "Buscar"
    description: "Busca películas, series y anime por título. Esta pantalla llegará en una próxima versión."
}
