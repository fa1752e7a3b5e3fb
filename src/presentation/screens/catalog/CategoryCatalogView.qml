import QtQuick
import Zentu

// A category tab of the home screen (every title of one type, by genre). Until it is
// built: names the category.
Rectangle {
    id: view

    // "movie", "series" or "anime", its heading, and the home screen (to open titles).
    property string type
    property string title
    property var home

    color: "black"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 12

        Text {
            objectName: "categoryHeading"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.title
            color: "white"
            font.pixelSize: 30
            font.weight: Font.Bold
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("El catálogo completo, con filtros por género, llegará en una próxima versión.")
            color: "#8E8E93"
            font.pixelSize: 15
            wrapMode: Text.WordWrap
        }
    }
}
