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
    radius: 12
    color: primary ? (mouse.containsMouse ? "#E9E9EE" : "white") : (mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.28) : Qt.rgba(1, 1, 1, 0.18))
    border.color: primary ? "transparent" : Qt.rgba(1, 1, 1, 0.2)
    border.width: 1
    scale: mouse.pressed ? 0.96 : 1
    activeFocusOnTab: true

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true;
            if (!event.isAutoRepeat)
                button.activated();
        }
    }

    Behavior on color  {
        ColorAnimation {
            duration: 150
        }
    }
    Behavior on scale  {
        NumberAnimation {
            duration: 100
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
            color: button.primary ? "black" : "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.primary ? "black" : "white"
            font.pixelSize: 15
            font.weight: Font.Bold
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: button.radius + 3
        color: "transparent"
        border.color: "#64D2FF"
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
