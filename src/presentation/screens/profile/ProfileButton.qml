import QtQuick
import Zentu

// A button of the account page, in one of its kinds: "light" (white), "accent" (blue),
// "danger" (red outline), "dangerSoft" (red tint), "dangerFilled" (red), "control"
// (translucent) and "outline" (outlined). Enter, Return, Space and Select press it.
Rectangle {
    id: button

    property string kind: "control"
    property string text
    property string icon
    property bool busy: false
    property real fontSize: AppleTvTheme.darkTheme.account.buttonTextSize
    property real horizontalPadding: 20
    readonly property var account: AppleTvTheme.darkTheme.account
    readonly property color foreground: {
        switch (kind) {
        case "light":
            return account.onLight;
        case "danger":
        case "dangerSoft":
            return account.destructive;
        default:
            return AppleTvTheme.darkTheme.onBackground;
        }
    }
    readonly property bool hovered: mouse.containsMouse
    // Where Tab and Backtab go from here when not along the page (a dialog keeps the keyboard
    // among its own buttons).
    property Item tabTarget: null

    signal activated

    function press() {
        if (enabled && !busy)
            activated();
    }

    implicitWidth: content.implicitWidth + 2 * horizontalPadding
    implicitHeight: 44
    radius: account.buttonRadius
    color: {
        switch (kind) {
        case "light":
            return hovered ? account.lightHover : account.light;
        case "accent":
            return hovered ? account.accentHover : AppleTvTheme.darkTheme.primary;
        case "danger":
            return hovered ? account.destructiveTint : "transparent";
        case "dangerSoft":
            return hovered ? account.destructiveBorder : account.destructiveTint;
        case "dangerFilled":
            return account.destructive;
        case "outline":
            return hovered ? account.control : "transparent";
        default:
            return hovered ? account.controlHover : account.control;
        }
    }
    border.width: kind === "danger" ? 1.5 : kind === "control" || kind === "outline" ? 1 : 0
    border.color: kind === "danger" ? account.destructiveBorder : account.controlBorder
    opacity: enabled ? 1 : 0.5
    scale: mouse.pressed ? 0.97 : 1
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: button.press()
    Keys.onPressed: event => {
        if (tabTarget && (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)) {
            event.accepted = true;
            tabTarget.forceActiveFocus(Qt.TabFocusReason);
            return;
        }
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.press();
    }

    Behavior on color  {
        ColorAnimation {
            duration: button.account.hoverMs
        }
    }
    Behavior on scale  {
        NumberAnimation {
            duration: button.account.pressMs
        }
    }

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 8

        BusyRing {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.busy
            size: 18
            color: button.foreground
        }
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !button.busy && button.icon !== ""
            name: button.icon
            size: button.fontSize + 3
            color: button.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.text !== ""
            text: button.text
            color: button.foreground
            font.pixelSize: button.fontSize
            font.weight: Font.Bold
        }
    }

    FocusRing {
        target: button
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.press()
    }
}
