import QtQuick
import Zentu

// The small light-blue "NIÑOS" label beside a kids profile's name.
Rectangle {
    implicitWidth: kidsText.implicitWidth + 12
    implicitHeight: 18
    radius: 5
    color: AppleTvTheme.darkTheme.accentLight

    Text {
        id: kidsText

        anchors.centerIn: parent
        text: qsTr("NIÑOS")
        color: AppleTvTheme.darkTheme.account.onLight
        font.pixelSize: AppleTvTheme.darkTheme.account.badgeSize
        font.weight: Font.Black
        font.letterSpacing: 0.6
    }
}
