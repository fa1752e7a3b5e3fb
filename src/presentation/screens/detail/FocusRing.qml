import QtQuick
import Zentu

// The light-blue ring around the control that holds the keyboard focus.
Rectangle {
    property Item target

    anchors.fill: parent
    anchors.margins: -4
    radius: target ? target.radius + 4 : 0
    color: "transparent"
    border.color: AppleTvTheme.darkTheme.accentLight
    border.width: 2
    visible: target !== null && target.activeFocus
}
