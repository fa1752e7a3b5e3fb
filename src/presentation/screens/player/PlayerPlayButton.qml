import QtQuick
import QtQuick.Controls.Basic
import Zentu

// The bottom bar's play/pause button: a white disc with a black play or pause mark.
Rectangle {
    id: button

    property bool playing: false
    property real size: 48
    property real iconSize: 30

    signal activated

    objectName: "playerPlayPause"
    implicitWidth: size
    implicitHeight: size
    radius: width / 2
    color: PlayerTheme.playDisc
    border.width: activeFocus ? 2 : 0
    border.color: AppleTvTheme.darkTheme.lines.focus
    activeFocusOnTab: true
    scale: tap.pressed ? 0.94 : 1

    Accessible.role: Accessible.Button
    Accessible.name: playing ? qsTr("Pausa") : qsTr("Reproducir")
    Accessible.onPressAction: button.activated()

    ToolTip.visible: visible && enabled && (hover.hovered || activeFocus)
    ToolTip.delay: PlayerTheme.tooltipDelay
    ToolTip.text: Accessible.name

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.activated();
    }

    Behavior on scale  {
        NumberAnimation {
            duration: AppleTvTheme.darkTheme.motion.glassPress
            easing.type: Easing.OutCubic
        }
    }

    SvgIcon {
        anchors.centerIn: parent
        // The play triangle looks centred a little right of the middle.
        anchors.horizontalCenterOffset: button.playing ? 0 : button.iconSize / 14
        name: button.playing ? "pause" : "play"
        size: button.iconSize
        color: PlayerTheme.playIcon
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap

        onTapped: button.activated()
    }
}
