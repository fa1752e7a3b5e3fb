import QtQuick
import Zentu

// "Velocidad de Reproducción": a frosted sheet rising from the bottom with one row per
// speed. The keyboard stays inside it while it is open; Escape, "Cerrar" or a tap outside
// close it.
FocusScope {
    id: sheet

    property PlayerScreen screen
    property Item backdrop
    readonly property bool open: screen !== null && screen.speedSheetOpen
    property real progress: open ? 1 : 0

    objectName: "playerSpeedSheet"
    visible: progress > 0
    enabled: open
    // The keyboard moves into the sheet, on the current speed.
    onOpenChanged: if (open)
        Qt.callLater(() => {
                const row = repeater.itemAt(sheet.screen.speedIndex < 0 ? 2 : sheet.screen.speedIndex);
                if (row)
                    row.forceActiveFocus(Qt.PopupFocusReason);
            })

    Behavior on progress  {
        NumberAnimation {
            duration: PlayerTheme.sheetDuration
            easing.type: Easing.OutCubic
        }
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            event.accepted = true;
            sheet.screen.closeSpeedSheet();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: PlayerTheme.sheetScrim
        opacity: sheet.progress

        MouseArea {
            anchors.fill: parent
            onClicked: sheet.screen.closeSpeedSheet()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Item {
        id: panel

        objectName: "playerSpeedPanel"
        width: Math.min(parent.width, PlayerTheme.speedSheetMaxWidth)
        height: Math.min(header.height + rows.implicitHeight + 42, parent.height * PlayerTheme.speedSheetMaxHeightShare)
        x: (parent.width - width) / 2
        y: parent.height - height * sheet.progress

        Accessible.role: Accessible.Dialog
        Accessible.name: title.text

        // Rounded at the top only: the lower corners lie below the page's edge.
        FrostedGlass {
            anchors.fill: parent
            anchors.bottomMargin: -PlayerTheme.sheetRadius
            backdrop: sheet.backdrop
            radius: PlayerTheme.sheetRadius
            blurRadius: PlayerTheme.glassBlur
            tint: PlayerTheme.windowTint
            borderColor: PlayerTheme.controlBorder
        }
        MouseArea {
            // Taps on the panel stay on it.
            anchors.fill: parent
        }

        Item {
            id: header

            x: 20
            y: 18
            width: parent.width - 40
            height: Math.max(titles.implicitHeight, closeButton.height)

            Row {
                id: titles

                anchors.verticalCenter: parent.verticalCenter
                spacing: 12

                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "gauge"
                    size: 22
                    color: PlayerTheme.speedAccent
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        id: title

                        text: qsTr("Velocidad de Reproducción")
                        color: PlayerTheme.chipText
                        font.pixelSize: 17
                        font.weight: Font.Bold
                    }
                    Text {
                        text: qsTr("Ajusta el ritmo sin alterar el tono del audio")
                        color: PlayerTheme.secondaryText
                        font.pixelSize: 12
                    }
                }
            }
            PlayerGlassButton {
                id: closeButton

                objectName: "playerSpeedSheetClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 34
                icon: "x"
                iconSize: 16
                tooltip: qsTr("Cerrar")
                backdrop: sheet.backdrop
                onActivated: sheet.screen.closeSpeedSheet()
            }
        }

        Flickable {
            id: list

            x: 16
            // Six rows fit a 720-high window; smaller ones scroll.
            y: header.y + header.height + 12
            width: parent.width - 32
            height: parent.height - y - 12
            clip: true
            contentHeight: rows.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows

                width: list.width
                spacing: 6

                Repeater {
                    id: repeater

                    model: sheet.screen ? sheet.screen.speedOptions : []

                    PlayerSheetTile {
                        required property var modelData
                        required property int index

                        width: rows.width
                        title: modelData.title
                        description: modelData.description
                        selected: modelData.selected
                        onActivated: sheet.screen.chooseSpeed(modelData.rate)
                        // Up and Down walk the rows; the one with the keyboard stays in view.
                        Keys.onUpPressed: if (index > 0)
                            repeater.itemAt(index - 1).forceActiveFocus(Qt.TabFocusReason)
                        Keys.onDownPressed: if (index < repeater.count - 1)
                            repeater.itemAt(index + 1).forceActiveFocus(Qt.TabFocusReason)
                        onActiveFocusChanged: if (activeFocus) {
                            if (y < list.contentY)
                                list.contentY = y;
                            else if (y + height > list.contentY + list.height)
                                list.contentY = y + height - list.height;
                        }
                    }
                }
            }
        }
    }
}
