import QtQuick
import Zentu

// The two buttons of the sign-in page. Primary: a white pill with black content (white at
// 30 % when disabled). Secondary: an outlined, translucent pill with white content. Both
// show an optional icon, 8 of space and a one-line label cut with an ellipsis; a busy
// primary button shows a turning ring instead.
Item {
    id: button

    property bool primary: false
    property string icon
    property string text
    property bool busy: false
    readonly property color contentColor: primary ? AppleTvTheme.darkTheme.ink.onLight : AppleTvTheme.darkTheme.ink.primary

    signal activated

    implicitHeight: 50
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: {
        if (button.enabled)
            button.activated();
    }

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.activated();
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: {
            if (button.primary)
                return !button.enabled ? AppleTvTheme.darkTheme.panels.primaryDisabled : hover.hovered ? AppleTvTheme.darkTheme.lightShimmerBase : AppleTvTheme.darkTheme.ink.primary;
            return hover.hovered && button.enabled ? AppleTvTheme.darkTheme.panels.buttonHover : AppleTvTheme.darkTheme.panels.tile;
        }
        border.width: 1
        border.color: button.primary ? "transparent" : AppleTvTheme.darkTheme.panels.buttonEdge
        opacity: !button.primary && !button.enabled ? 0.5 : 1

        Behavior on color  {
            ColorAnimation {
                duration: 140
            }
        }
    }

    // Keyboard focus ring.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: height / 2
        color: "transparent"
        border.color: AppleTvTheme.darkTheme.accentLight
        border.width: 2
        visible: button.activeFocus
    }

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 8
        visible: !button.busy
        opacity: !button.primary && !button.enabled ? 0.5 : 1

        SvgIcon {
            id: glyph

            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon !== ""
            name: button.icon
            size: 18
            color: button.contentColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.width - 32 - (glyph.visible ? glyph.width + content.spacing : 0))
            text: button.text
            color: button.contentColor
            font.pixelSize: 15
            font.weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    LoginProgressRing {
        anchors.centerIn: parent
        visible: button.busy
        color: button.contentColor
    }

    scale: tap.pressed && button.enabled ? 0.97 : 1

    Behavior on scale  {
        NumberAnimation {
            duration: 100
            easing.type: Easing.OutCubic
        }
    }

    HoverHandler {
        id: hover

        cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        id: tap

        onTapped: button.activated()
    }
}
