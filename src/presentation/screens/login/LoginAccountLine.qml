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
        color: AppleTvTheme.darkTheme.ink.primary
        opacity: 0.6
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.text
        color: AppleTvTheme.darkTheme.panels.caption
        font.pixelSize: 14
    }
}
