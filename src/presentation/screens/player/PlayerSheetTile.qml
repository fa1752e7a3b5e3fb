import QtQuick
import Zentu

// One choice in a player sheet: the title (bold when selected) over a grey description, and
// a filled check mark when selected or an empty ring when not.
Rectangle {
    id: tile

    property string title
    property string description
    property bool selected: false

    signal activated

    implicitHeight: column.implicitHeight + 18
    radius: 14
    color: selected || hover.hovered ? PlayerTheme.tileFillSelected : PlayerTheme.tileFill
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? AppleTvTheme.darkTheme.lines.focus : selected ? PlayerTheme.tileBorderSelected : PlayerTheme.tileBorder
    activeFocusOnTab: true

    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.description: description
    Accessible.checked: selected
    Accessible.onPressAction: tile.activated()

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            tile.activated();
    }

    Column {
        id: column

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: mark.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: tile.title
            color: PlayerTheme.chipText
            font.pixelSize: 15
            font.weight: tile.selected ? Font.Bold : Font.Medium
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: tile.description
            color: PlayerTheme.secondaryText
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }

    Rectangle {
        id: mark

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: width / 2
        color: tile.selected ? PlayerTheme.playDisc : "transparent"
        border.width: tile.selected ? 0 : 1.5
        border.color: PlayerTheme.controlBorder

        SvgIcon {
            anchors.centerIn: parent
            visible: tile.selected
            name: "check"
            size: 14
            strokeWidth: 3
            color: PlayerTheme.playIcon
        }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: tile.activated()
    }
}
