import QtQuick
import Zentu

// The three numbered steps of the chosen sign-in method.
Column {
    id: guidance

    property var steps: []

    objectName: "loginGuidance"
    spacing: 12

    Repeater {
        model: guidance.steps

        Row {
            required property string modelData
            required property int index

            width: guidance.width
            spacing: 12

            Rectangle {
                width: 26
                height: 26
                radius: 13
                color: AppleTvTheme.darkTheme.panels.chip
                border.color: AppleTvTheme.darkTheme.panels.chipEdge

                Text {
                    anchors.centerIn: parent
                    text: index + 1
                    color: AppleTvTheme.darkTheme.ink.primary
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }
            }
            Text {
                width: parent.width - 26 - parent.spacing
                topPadding: 4
                text: modelData
                color: AppleTvTheme.darkTheme.panels.guidance
                font.pixelSize: 15
                lineHeight: 1.15
                wrapMode: Text.Wrap
            }
        }
    }
}
