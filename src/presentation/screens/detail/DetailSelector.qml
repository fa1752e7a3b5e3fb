import QtQuick
import QtQuick.Controls.Basic
import Zentu

// A drop-down of a title's page ("Temporada:", "Calidad:"): its label, then a translucent
// pill that opens the list of choices. A choice may carry a small chip; the chosen one is
// drawn in `selectedColor` and bold. Tab reaches it; Space or Enter opens it; the arrows
// move through the choices and Enter takes one.
Row {
    id: selector

    property string label
    // Maps with "title" and "chip" (empty for none).
    property var entries: []
    property int currentIndex: 0
    property color selectedColor: AppleTvTheme.darkTheme.accentLight
    readonly property var theme: AppleTvTheme.darkTheme
    readonly property alias box: box
    readonly property bool focused: box.activeFocus

    signal chosen(int index)

    spacing: 10

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: selector.label
        color: selector.theme.secondaryText
        font.pixelSize: selector.theme.bodyMedium.size
        font.weight: Font.DemiBold
    }

    ComboBox {
        id: box

        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Math.max(150, display.implicitWidth + 56)
        implicitHeight: 40
        model: selector.entries
        textRole: "title"
        currentIndex: selector.currentIndex
        onActivated: index => selector.chosen(index)
        Accessible.name: selector.label
        Keys.onPressed: event => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !popup.visible) {
                event.accepted = true;
                popup.open();
            }
        }

        background: Rectangle {
            radius: 10
            color: hoverArea.hovered || box.popup.visible ? selector.theme.glassFillHover : selector.theme.glassFill
            border.width: box.activeFocus ? 2 : 1
            border.color: box.activeFocus ? selector.theme.accentLight : selector.theme.glassBorder

            HoverHandler {
                id: hoverArea

                cursorShape: Qt.PointingHandCursor
            }
        }
        contentItem: Text {
            id: display

            leftPadding: 14
            rightPadding: 36
            verticalAlignment: Text.AlignVCenter
            text: box.displayText
            color: selector.theme.onSurface
            font.pixelSize: selector.theme.bodyMedium.size
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        indicator: SvgIcon {
            x: box.width - width - 12
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron-down"
            size: 16
            color: selector.theme.onSurface
            rotation: box.popup.visible ? 180 : 0
        }
        delegate: ItemDelegate {
            id: choice

            required property var modelData
            required property int index
            readonly property bool chosen: index === box.currentIndex

            width: box.popup.availableWidth
            height: 40
            highlighted: box.highlightedIndex === index
            Accessible.name: modelData.title

            background: Rectangle {
                radius: 8
                color: choice.highlighted || choice.hovered ? selector.theme.glassFill : "transparent"
            }
            contentItem: Item {
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: choice.modelData.title
                    color: choice.chosen ? selector.selectedColor : selector.theme.onSurface
                    font.pixelSize: selector.theme.bodyMedium.size
                    font.weight: choice.chosen ? Font.Bold : Font.Normal
                }
                DetailChip {
                    anchors {
                        right: parent.right
                        verticalCenter: parent.verticalCenter
                    }
                    visible: choice.modelData.chip !== ""
                    implicitHeight: 22
                    text: choice.modelData.chip
                    ink: selector.theme.secondaryText
                }
            }
        }
        popup: Popup {
            y: box.height + 6
            width: Math.max(box.width, 220)
            implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
            padding: 6

            background: Rectangle {
                radius: 12
                color: selector.theme.cardColor
                border.width: 1
                border.color: selector.theme.glassBorder
            }
            contentItem: ZentuListView {
                implicitHeight: Math.min(contentHeight, 320)
                model: box.popup.visible ? box.delegateModel : null
                currentIndex: box.highlightedIndex
                highlightMoveDuration: 0
            }
        }
    }
}
