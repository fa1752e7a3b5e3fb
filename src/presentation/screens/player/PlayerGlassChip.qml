import QtQuick
import QtQuick.Controls.Basic
import Zentu

// A frosted pill with a short text (the speed chip, the quality and track badge): bright
// when highlighted, dimmed otherwise.
Item {
    id: chip

    property string text
    property bool highlighted: false
    property color highlightColor: PlayerTheme.chipText
    property string accessibleName: text
    property Item backdrop

    signal activated

    implicitWidth: label.implicitWidth + 24
    implicitHeight: 30
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: chip.accessibleName
    Accessible.onPressAction: chip.activated()

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            chip.activated();
    }

    FrostedGlass {
        anchors.fill: parent
        backdrop: chip.backdrop
        radius: height / 2
        blurRadius: PlayerTheme.glassBlur
        tint: hover.hovered ? AppleTvTheme.darkTheme.glass.buttonHover : AppleTvTheme.darkTheme.glass.button
        borderWidth: 0
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.highlighted || hover.hovered ? PlayerTheme.controlFillActive : PlayerTheme.controlFill
        border.color: chip.activeFocus ? AppleTvTheme.darkTheme.lines.focus : chip.highlighted ? PlayerTheme.controlBorderActive : PlayerTheme.controlBorder
        border.width: chip.highlighted || chip.activeFocus ? PlayerTheme.controlBorderWidthActive : PlayerTheme.controlBorderWidth
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: chip.text
        color: chip.highlighted ? chip.highlightColor : PlayerTheme.chipTextDim
        font.pixelSize: 12
        font.weight: Font.Bold
        font.letterSpacing: 0.3
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: chip.activated()
    }
}
