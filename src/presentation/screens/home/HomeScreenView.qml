import QtQuick

// The home page. Its shelves arrive with the home screen; until then it is a plain black page.
Rectangle {
    objectName: "homeScreenView"
    color: "black"
}
