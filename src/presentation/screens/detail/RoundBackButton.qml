import QtQuick
import Zentu

// The round translucent back button over a page's header picture.
Rectangle {
    id: button

    readonly property var theme: AppleTvTheme.darkTheme

    signal activated

    width: 40
    height: 40
    radius: 20
    color: hover.hovered ? Qt.rgba(theme.pageBackground.r, theme.pageBackground.g, theme.pageBackground.b, 0.7) : Qt.rgba(theme.pageBackground.r, theme.pageBackground.g, theme.pageBackground.b, 0.45)
    border.width: 1
    border.color: theme.glassBorder
    scale: tap.pressed ? 0.92 : 1
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Volver")
    Accessible.onPressAction: button.activated()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.activated();
    }

    Behavior on scale  {
        NumberAnimation {
            duration: AppleTvTheme.animationDuration / 2
        }
    }

    SvgIcon {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: -1
        name: "chevron-left"
        size: 22
        color: button.theme.onSurface
    }

    FocusRing {
        target: button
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
