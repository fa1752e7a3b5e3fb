import QtQuick
import Zentu

// A billboard button: white and filled ("Reproducir") or translucent ("Más información").
Rectangle {
    id: button

    property bool primary: false
    property string icon
    property string text

    signal activated

    implicitWidth: row.implicitWidth + 36
    implicitHeight: 46
    radius: AppleTvTheme.darkTheme.radii.button
    color: primary ? (mouse.containsMouse ? AppleTvTheme.darkTheme.fills.lightHover : AppleTvTheme.darkTheme.fills.light) : (mouse.containsMouse ? AppleTvTheme.darkTheme.fills.buttonHover : AppleTvTheme.darkTheme.fills.button)
    border.color: primary ? "transparent" : AppleTvTheme.darkTheme.lines.control
    border.width: 1
    scale: mouse.pressed ? 0.96 : 1
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: button.text
    Accessible.focusable: true
    Accessible.onPressAction: button.activated()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true;
            if (!event.isAutoRepeat)
                button.activated();
        }
    }

    Behavior on color  {
        ColorAnimation {
            duration: AppleTvTheme.darkTheme.motion.buttonHover
        }
    }
    Behavior on scale  {
        NumberAnimation {
            duration: AppleTvTheme.darkTheme.motion.buttonPress
        }
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 8

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 18
            color: button.primary ? AppleTvTheme.darkTheme.ink.onLight : AppleTvTheme.darkTheme.ink.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.primary ? AppleTvTheme.darkTheme.ink.onLight : AppleTvTheme.darkTheme.ink.primary
            font.pixelSize: 15
            font.weight: Font.Bold
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: button.radius + 3
        color: "transparent"
        border.color: AppleTvTheme.darkTheme.lines.accentFocus
        border.width: 2
        visible: button.activeFocus
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activated()
    }
}
