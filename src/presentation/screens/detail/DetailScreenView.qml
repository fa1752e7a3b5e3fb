import QtQuick
import Zentu

// A title's page. Until it is built: names the title it was opened for.
PlaceholderPage {
    // The MediaItem opened, and the home screen (for sign-in requests).
    property var item
    property var home

    objectName: "detailScreenView"
    icon: "film"
    heading: item ? item.title : ""
    details: item && item.year !== "" ? [item.year] : []
    description: "La ficha del título, con sus temporadas, episodios y el botón de reproducir, llegará en una próxima versión."
}
