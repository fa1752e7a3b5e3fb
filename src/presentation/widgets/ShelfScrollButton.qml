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
            duration: AppleTvTheme.darkTheme.motion.scrollButtonFade
        }
    }

    FrostedGlass {
        anchors.fill: parent
        backdrop: button.backdrop
        radius: width / 2
        tint: mouse.containsMouse ? AppleTvTheme.darkTheme.glass.tintHover : AppleTvTheme.darkTheme.glass.tint
    }

    SvgIcon {
        anchors.centerIn: parent
        name: button.pointsLeft ? "chevron-left" : "chevron-right"
        size: 22
        color: AppleTvTheme.darkTheme.ink.primary
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activated()
    }
}
