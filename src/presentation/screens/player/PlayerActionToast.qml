import QtQuick
import Zentu

// The short confirmation of an action ("Pausa", "+10s", "Volumen: 80%") in the middle of
// the page.
Rectangle {
    id: toast

    property string text
    // The last text shown, kept while the box fades out.
    property string _shownText

    onTextChanged: if (text !== "")
        _shownText = text

    objectName: "playerActionToast"
    implicitWidth: label.implicitWidth + 44
    implicitHeight: label.implicitHeight + 24
    radius: 16
    color: PlayerTheme.actionToastBackground
    opacity: text !== "" ? 1 : 0
    visible: opacity > 0

    Accessible.role: Accessible.AlertMessage
    Accessible.name: _shownText

    Behavior on opacity  {
        NumberAnimation {
            duration: PlayerTheme.fadeDuration
        }
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: toast._shownText
        color: PlayerTheme.chipText
        font.pixelSize: PlayerTheme.actionToastTextSize
        font.weight: Font.Bold
    }
}
