import QtQuick
import Zentu

// "Audio y Subtítulos": a frosted sheet rising from the bottom with the stream's audio
// tracks and its subtitles (side by side when there is room, otherwise stacked, audio
// first). Choosing a track keeps the sheet open; Escape, "Cerrar" or a tap outside close it.
FocusScope {
    id: sheet

    property PlayerScreen screen
    property Item backdrop
    readonly property bool open: screen !== null && screen.trackSheetOpen
    property real progress: open ? 1 : 0
    readonly property bool sideBySide: PlayerOverlayLayout.trackSectionsSideBySide(list.width)

    function _keepInView(item) {
        const top = item.mapToItem(body, 0, 0).y;
        if (top < list.contentY)
            list.contentY = Math.max(0, top - 8);
        else if (top + item.height > list.contentY + list.height)
            list.contentY = Math.min(body.height - list.height, top + item.height - list.height + 8);
    }

    objectName: "playerTrackSheet"
    visible: progress > 0
    enabled: open
    // The keyboard moves into the sheet, on the audio track that plays.
    onOpenChanged: if (open)
        Qt.callLater(() => {
                if (audio.count > 0)
                    audio.focusSelected();
                else
                    subtitles.focusSelected();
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
            sheet.screen.closeTrackSheet();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: PlayerTheme.sheetScrim
        opacity: sheet.progress

        MouseArea {
            anchors.fill: parent
            onClicked: sheet.screen.closeTrackSheet()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Item {
        id: panel

        objectName: "playerTrackPanel"
        width: Math.min(parent.width, PlayerTheme.trackSheetMaxWidth)
        height: Math.min(header.y + header.height + 12 + body.height + 18, parent.height * PlayerTheme.trackSheetMaxHeightShare)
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
                width: parent.width - closeButton.width - 12
                spacing: 12

                SvgIcon {
                    id: headerIcon

                    anchors.verticalCenter: parent.verticalCenter
                    name: "subtitles"
                    size: 22
                    color: PlayerTheme.speedAccent
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: titles.width - headerIcon.width - titles.spacing
                    spacing: 2

                    Text {
                        id: title

                        width: parent.width
                        text: qsTr("Audio y Subtítulos")
                        color: PlayerTheme.chipText
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: qsTr("Selecciona el idioma de las pistas incrustadas")
                        color: PlayerTheme.secondaryText
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                }
            }
            PlayerGlassButton {
                id: closeButton

                objectName: "playerTrackSheetClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 34
                icon: "x"
                iconSize: 16
                tooltip: qsTr("Cerrar")
                backdrop: sheet.backdrop
                onActivated: sheet.screen.closeTrackSheet()
            }
        }

        Flickable {
            id: list

            x: 16
            y: header.y + header.height + 12
            width: parent.width - 32
            height: parent.height - y - 12
            clip: true
            contentHeight: body.height
            boundsBehavior: Flickable.StopAtBounds

            Item {
                id: body

                readonly property real gap: 16
                readonly property real columnWidth: sheet.sideBySide ? (list.width - gap) / 2 : list.width

                width: list.width
                height: sheet.sideBySide ? Math.max(audio.height, subtitles.height) : audio.height + gap + subtitles.height

                PlayerTrackSection {
                    id: audio

                    objectName: "playerAudioSection"
                    width: body.columnWidth
                    icon: "audio-lines"
                    tileName: "playerAudioTile_"
                    heading: sheet.screen ? sheet.screen.audioSectionHeading : ""
                    emptyText: qsTr("Audio predeterminado activo")
                    options: sheet.screen ? sheet.screen.audioTrackOptions : []
                    onChosen: id => sheet.screen.chooseAudioTrack(id)
                    onLeftBottom: if (subtitles.count > 0)
                        subtitles.tileAt(0).forceActiveFocus(Qt.TabFocusReason)
                }
                PlayerTrackSection {
                    id: subtitles

                    objectName: "playerSubtitleSection"
                    x: sheet.sideBySide ? body.columnWidth + body.gap : 0
                    y: sheet.sideBySide ? 0 : audio.height + body.gap
                    width: body.columnWidth
                    icon: "subtitles"
                    heading: qsTr("SUBTÍTULOS INCRUSTADOS")
                    tileName: "playerSubtitleTile_"
                    options: sheet.screen ? sheet.screen.subtitleTrackOptions : []
                    onChosen: id => sheet.screen.chooseSubtitleTrack(id)
                    onLeftTop: if (audio.count > 0)
                        audio.tileAt(audio.count - 1).forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
    }

    // The tile with the keyboard stays in view.
    Connections {
        target: sheet.Window.window
        function onActiveFocusItemChanged() {
            const item = sheet.Window.activeFocusItem;
            if (sheet.open && item && /^player(Audio|Subtitle)Tile_/.test(item.objectName))
                sheet._keepInView(item);
        }
    }
}
