import QtQuick
import Zentu

// While the stream address is resolved: a spinner, what is happening, and the title.
Item {
    id: resolving

    property string title

    readonly property var theme: AppleTvTheme.darkTheme

    objectName: "playerResolvingView"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 18

        PlayerSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 48
        }
        Text {
            objectName: "playerResolvingText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Conectando stream de alta velocidad...")
            color: resolving.theme.titleMedium.color
            font.pixelSize: resolving.theme.titleMedium.size
            font.weight: resolving.theme.titleMedium.weight
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: resolving.title !== ""
            text: resolving.title
            color: resolving.theme.secondaryText
            font.pixelSize: resolving.theme.bodyLarge.size
            elide: Text.ElideRight
            maximumLineCount: 2
            wrapMode: Text.WordWrap
        }
    }
}
