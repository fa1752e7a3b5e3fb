import QtQuick
import Zentu

// The accent-blue action button ("Reintentar"): icon and label, keyboard and screen
// reader reachable.
Rectangle {
    id: button

    property string icon: "refresh-cw"
    property string text
    readonly property var theme: AppleTvTheme.darkTheme

    signal activated

    implicitWidth: row.implicitWidth + 40
    implicitHeight: 44
    radius: height / 2
    color: tap.pressed ? theme.browsing.accentPressed : hover.hovered ? theme.browsing.accentHover : theme.primary
    border.width: activeFocus ? 2 : 0
    border.color: theme.browsing.ink
    scale: tap.pressed ? 0.96 : 1
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: button.text
    Accessible.onPressAction: button.activated()

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.activated();
    }

    Behavior on color  {
        ColorAnimation {
            duration: button.theme.browsing.hoverMs
        }
    }
    Behavior on scale  {
        NumberAnimation {
            duration: 80
            easing.type: Easing.OutCubic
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
            color: button.theme.browsing.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.theme.browsing.ink
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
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
