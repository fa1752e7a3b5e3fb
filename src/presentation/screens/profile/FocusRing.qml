import QtQuick
import Zentu

// The light-blue ring around the control that has keyboard focus.
Rectangle {
    property Item target
    property real gap: 3

    anchors.fill: parent
    anchors.margins: -gap
    radius: target ? target.radius + gap : gap
    color: "transparent"
    border.color: AppleTvTheme.darkTheme.account.focusRing
    border.width: 2
    visible: target !== null && target.activeFocus
}
