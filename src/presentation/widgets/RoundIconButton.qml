import QtQuick
import Zentu

// A round translucent button holding one icon (the back button of a page).
Rectangle {
    id: button

    property string icon
    property string accessibleName
    readonly property var theme: AppleTvTheme.darkTheme

    signal activated

    implicitWidth: 40
    implicitHeight: 40
    radius: width / 2
    color: hover.hovered ? theme.browsing.chipFillHover : theme.browsing.panel
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? theme.browsing.focusRing : theme.browsing.panelBorder
    scale: tap.pressed ? 0.94 : 1
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: button.accessibleName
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

    SvgIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 20
        color: button.theme.browsing.ink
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
