import QtQuick
import Zentu

// "¿Necesitas una cuenta? Créala en @bot", with an information icon.
Row {
    property string text

    spacing: 8

    SvgIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: "info"
        size: 16
        color: "white"
        opacity: 0.6
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.text
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 14
    }
}
