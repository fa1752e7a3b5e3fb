import QtQuick
import Zentu

// An activation code, one tile per character; a dash is a long dash without a tile.
Row {
    id: display

    // [{glyph, tile}], as LoginScreen.codeGlyphs gives them.
    property var glyphs: []
    property bool dimmed: false

    objectName: "loginCodeDisplay"
    spacing: 8
    opacity: dimmed ? 0.45 : 1

    Repeater {
        model: display.glyphs

        Item {
            required property var modelData

            width: modelData.tile ? 38 : dash.implicitWidth
            height: 54

            Rectangle {
                anchors.fill: parent
                visible: parent.modelData.tile
                radius: 12
                color: AppleTvTheme.darkTheme.panels.tile
                border.color: AppleTvTheme.darkTheme.panels.tileEdge
            }
            Text {
                id: dash

                anchors.centerIn: parent
                text: parent.modelData.glyph
                color: parent.modelData.tile ? AppleTvTheme.darkTheme.ink.primary : AppleTvTheme.darkTheme.panels.dash
                font.pixelSize: 22
                font.weight: Font.ExtraBold
            }
        }
    }
}
