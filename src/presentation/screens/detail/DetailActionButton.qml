import QtQuick
import Zentu

// A button of a title's page: white and filled ("Reproducir"), or translucent and, when
// `tinted`, drawn in light blue ("En Mi Lista"). Pointer, Enter, Space and screen readers
// activate it through activated().
Rectangle {
    id: button

    property bool primary: false
    property bool tinted: false
    property string icon
    property string text

    readonly property var theme: AppleTvTheme.darkTheme
    readonly property color ink: primary ? theme.pageBackground : tinted ? theme.accentLight : theme.onSurface

    signal activated

    implicitWidth: row.implicitWidth + 40
    implicitHeight: 48
    radius: 12
    color: primary ? theme.onSurface : hover.hovered ? theme.glassFillHover : theme.glassFill
    opacity: primary && hover.hovered ? 0.88 : 1
    border.width: primary ? 0 : 1
    border.color: tinted ? theme.accentLight : theme.glassBorder
    scale: tap.pressed ? 0.96 : 1
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: text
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
            duration: AppleTvTheme.animationDuration
        }
    }
    Behavior on scale  {
        NumberAnimation {
            duration: AppleTvTheme.animationDuration / 2
        }
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 8

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 20
            color: button.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.ink
            font.pixelSize: button.theme.bodyLarge.size
            font.weight: Font.Bold
        }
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
