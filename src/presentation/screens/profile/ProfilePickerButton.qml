import QtQuick
import Zentu

// A pill button of the profile picker and its sheets, in one of four looks:
// "glass" (white on a translucent fill), "light" (black on white), "outline" and
// "destructive" (white on red). Reachable with Tab; Enter or Space presses it.
Rectangle {
    id: button

    property string text
    property string icon
    property string kind: "glass"
    // Looks pressable but dimmed (the press still reaches the owner, which decides).
    property bool dimmed: false
    readonly property bool _isHovered: mouse.containsMouse
    readonly property var theme: AppleTvTheme.darkTheme
    readonly property color _ink: kind === "light" ? theme.pageBackground : theme.onSurface

    signal clicked

    implicitWidth: row.implicitWidth + 44
    implicitHeight: 46
    radius: height / 2
    activeFocusOnTab: true
    opacity: dimmed ? 0.5 : 1
    color: {
        switch (kind) {
        case "light":
            return _isHovered ? theme.profiles.lightHover : theme.onSurface;
        case "outline":
            return _isHovered ? theme.profiles.control : "transparent";
        case "destructive":
            return theme.profiles.destructive;
        default:
            return _isHovered ? theme.profiles.controlHover : theme.profiles.control;
        }
    }
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? theme.profiles.focusRing : (kind === "outline" ? theme.profiles.outline : kind === "glass" ? theme.profiles.controlBorder : "transparent")
    scale: mouse.pressed ? 0.96 : 1

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: button.clicked()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.clicked();
    }

    Behavior on color  {
        ColorAnimation {
            duration: button.theme.profiles.hoverMs
        }
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 8

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon !== ""
            name: button.icon
            size: 18
            color: button._ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button._ink
            font.pixelSize: button.theme.bodyLarge.size - 1
            font.weight: Font.DemiBold
        }
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
