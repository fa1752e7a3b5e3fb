import QtQuick
import Zentu

// A frosted round button with a chevron, shown over a shelf's row while the pointer is on it.
Item {
    id: button

    property bool pointsLeft: false
    property Item backdrop
    property bool shown: false

    signal activated

    width: 44
    height: 44
    opacity: shown ? 1 : 0
    visible: opacity > 0

    Behavior on opacity  {
        NumberAnimation {
            duration: 180
        }
    }

    FrostedGlass {
        anchors.fill: parent
        backdrop: button.backdrop
        radius: width / 2
        tint: mouse.containsMouse ? Qt.rgba(0.2, 0.2, 0.24, 0.6) : Qt.rgba(0.08, 0.08, 0.1, 0.55)
    }

    SvgIcon {
        anchors.centerIn: parent
        name: button.pointsLeft ? "chevron-left" : "chevron-right"
        size: 22
        color: "white"
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activated()
    }
}
