import QtQuick
import Zentu

// One section of the track sheet: an icon and a heading in small spaced capitals, then one
// tile per choice. Up and Down move between tiles; the sheet links the sections together.
Column {
    id: section

    property string icon
    property string heading
    // Entries with id, title, description and selected.
    property var options: []
    // Shown instead of tiles when there are none.
    property string emptyText
    // Tiles are named this followed by their track's id.
    property string tileName
    readonly property alias count: repeater.count

    signal chosen(string id)
    // Up on the first tile, Down on the last: the sheet moves to the other section.
    signal leftTop
    signal leftBottom

    function tileAt(index) {
        return repeater.itemAt(index);
    }
    // The selected tile, else the first.
    function focusSelected() {
        for (let i = 0; i < repeater.count; ++i) {
            if (options[i].selected) {
                repeater.itemAt(i).forceActiveFocus(Qt.TabFocusReason);
                return;
            }
        }
        if (repeater.count > 0)
            repeater.itemAt(0).forceActiveFocus(Qt.TabFocusReason);
    }

    spacing: 8

    Row {
        spacing: 8

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: section.icon
            size: 15
            color: PlayerTheme.secondaryText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: section.heading
            color: PlayerTheme.secondaryText
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 1.2
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    Text {
        width: section.width
        visible: repeater.count === 0 && section.emptyText !== ""
        text: section.emptyText
        color: PlayerTheme.secondaryText
        font.pixelSize: 13
        wrapMode: Text.WordWrap
    }

    Column {
        width: section.width
        spacing: 6

        Repeater {
            id: repeater

            model: section.options

            PlayerSheetTile {
                required property var modelData
                required property int index

                objectName: section.tileName + modelData.id
                width: section.width
                title: modelData.title
                description: modelData.description
                selected: modelData.selected
                onActivated: section.chosen(modelData.id)
                Keys.onUpPressed: {
                    if (index > 0)
                        repeater.itemAt(index - 1).forceActiveFocus(Qt.TabFocusReason);
                    else
                        section.leftTop();
                }
                Keys.onDownPressed: {
                    if (index < repeater.count - 1)
                        repeater.itemAt(index + 1).forceActiveFocus(Qt.TabFocusReason);
                    else
                        section.leftBottom();
                }
            }
        }
    }
}
