import QtQuick
import Zentu

// A centred card for the sign-in and error views: at most `maxWidth` wide and 85 % of the
// page high; its content scrolls when the window is too short for it.
Rectangle {
    id: panel

    property real maxWidth: PlayerTheme.errorPanelMaxWidth
    default property alias content: column.data

    anchors.centerIn: parent
    width: Math.min(maxWidth, parent.width - 32)
    height: Math.min(column.implicitHeight + 2 * PlayerTheme.panelPadding, parent.height * PlayerTheme.panelMaxHeightShare)
    radius: PlayerTheme.panelRadius
    color: PlayerTheme.panelColor
    border.color: PlayerTheme.panelBorder
    border.width: 1
    clip: true

    Flickable {
        anchors.fill: parent
        anchors.margins: PlayerTheme.panelPadding
        contentWidth: width
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column

            width: parent.width
            spacing: 16
        }
    }
}
