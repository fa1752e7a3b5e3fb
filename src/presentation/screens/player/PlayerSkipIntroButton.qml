import QtQuick
import Zentu

// "Saltar intro": a frosted pill over the video while the stream's opening plays. A tap,
// or Enter and Space when it has the keyboard, jumps to the opening's end.
Item {
    id: button

    property PlayerScreen screen
    property Item backdrop

    objectName: "playerSkipIntro"
    width: row.implicitWidth + 2 * PlayerTheme.skipIntroPadding
    height: PlayerTheme.skipIntroHeight
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: button.screen.skipIntro()

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            button.screen.skipIntro();
    }

    FrostedGlass {
        anchors.fill: parent
        backdrop: button.backdrop
        radius: height / 2
        blurRadius: PlayerTheme.glassBlur
        tint: hover.hovered ? AppleTvTheme.darkTheme.glass.buttonHover : PlayerTheme.windowTint
        borderWidth: 0
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: hover.hovered ? PlayerTheme.controlFillActive : "transparent"
        border.color: button.activeFocus ? AppleTvTheme.darkTheme.lines.focus : PlayerTheme.chipTextDim
        border.width: button.activeFocus ? PlayerTheme.controlBorderWidthActive : PlayerTheme.controlBorderWidth
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 8

        Text {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Saltar intro")
            color: PlayerTheme.chipText
            font.pixelSize: PlayerTheme.skipIntroTextSize
            font.weight: Font.Bold
        }
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "skip-forward"
            size: PlayerTheme.skipIntroTextSize
            color: PlayerTheme.chipText
        }
    }

    scale: tap.pressed ? 0.96 : 1

    Behavior on scale  {
        NumberAnimation {
            duration: AppleTvTheme.darkTheme.motion.glassPress
            easing.type: Easing.OutCubic
        }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap

        onTapped: button.screen.skipIntro()
    }
}
