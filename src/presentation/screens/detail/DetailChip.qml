import QtQuick
import Zentu

// A small rounded label: the type badge, a genre, a count.
Rectangle {
    id: chip

    property alias text: label.text
    property color fill: AppleTvTheme.darkTheme.glassFill
    property color ink: AppleTvTheme.darkTheme.onSurface
    property bool strong: false

    implicitWidth: label.implicitWidth + 20
    implicitHeight: 26
    radius: 8
    color: fill
    border.width: 1
    border.color: AppleTvTheme.darkTheme.glassBorder

    Text {
        id: label

        anchors.centerIn: parent
        color: chip.ink
        font.pixelSize: AppleTvTheme.darkTheme.bodySmall.size
        font.weight: chip.strong ? Font.Bold : Font.DemiBold
        font.letterSpacing: chip.strong ? 0.6 : 0
    }
}
