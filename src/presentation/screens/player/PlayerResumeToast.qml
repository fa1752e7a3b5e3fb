import QtQuick
import Zentu

// "Reanudando desde 12:34": a pill near the top while the text is set.
Rectangle {
    id: toast

    property string text
    // The last text shown, kept while the pill fades out.
    property string _shownText

    onTextChanged: if (text !== "")
        _shownText = text

    objectName: "playerResumeToast"
    implicitWidth: row.implicitWidth + 32
    implicitHeight: 38
    radius: height / 2
    color: PlayerTheme.toastBackground
    border.color: PlayerTheme.toastBorder
    border.width: 1
    opacity: text !== "" ? 1 : 0
    visible: opacity > 0

    Accessible.role: Accessible.AlertMessage
    Accessible.name: _shownText

    Behavior on opacity  {
        NumberAnimation {
            duration: PlayerTheme.fadeDuration
        }
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 8

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "rotate-ccw"
            size: 16
            color: AppleTvTheme.darkTheme.accentLight
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: toast._shownText
            color: "white"
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }
}
