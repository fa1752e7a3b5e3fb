import QtQuick
import QtQuick.Controls.Basic
import Zentu

// The create or edit sheet: a frosted panel that rises from the bottom of the page over a
// dimmed page, with the name, the avatar row and the kids row of a ProfileEditor. The
// keyboard stays inside it while it is open; its owner closes it (Escape, "Cancelar", a
// tap on the dimmed page).
FocusScope {
    id: sheet

    property ProfileEditor editor
    property bool open: false
    // What lies behind the panel, blurred into its glass.
    property Item backdrop
    readonly property var theme: AppleTvTheme.darkTheme
    // The on-screen keyboard, where there is one, pushes the content up.
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    property real progress: open ? 1 : 0

    signal save
    signal cancel
    signal deleteRequested

    function _focusFirst() {
        if (sheet.editor && sheet.editor.takesFocus)
            nameField.forceActiveFocus(Qt.PopupFocusReason);
        else
            sheet.forceActiveFocus(Qt.PopupFocusReason);
    }

    objectName: "profileSheet"
    visible: progress > 0
    enabled: open
    onOpenChanged: if (open) {
        content.contentY = 0;
        Qt.callLater(sheet._focusFirst);
    }

    Behavior on progress  {
        NumberAnimation {
            duration: sheet.theme.profiles.sheetMs
            easing.type: Easing.OutCubic
        }
    }

    Rectangle {
        objectName: "sheetScrim"
        anchors.fill: parent
        color: sheet.theme.profiles.scrim
        opacity: sheet.progress

        MouseArea {
            anchors.fill: parent
            onClicked: sheet.cancel()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Item {
        id: panel

        objectName: "sheetPanel"
        width: Math.min(parent.width, 640)
        height: Math.min(column.implicitHeight + handle.height + 20, parent.height - 24)
        x: (parent.width - width) / 2
        y: parent.height - height * sheet.progress

        // Rounded at the top only: the lower corners lie below the page's edge.
        FrostedGlass {
            anchors {
                fill: parent
                bottomMargin: -sheet.theme.profiles.sheetRadius
            }
            backdrop: sheet.backdrop
            radius: sheet.theme.profiles.sheetRadius
            tint: sheet.theme.profiles.sheetTint
            borderColor: sheet.theme.profiles.sheetBorder
        }

        MouseArea {
            anchors.fill: parent
            onWheel: wheel => wheel.accepted = true
        }

        Rectangle {
            id: handle

            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            width: 40
            height: 5
            radius: 2.5
            color: sheet.theme.profiles.handle
        }

        Flickable {
            id: content

            anchors {
                fill: parent
                topMargin: handle.y + handle.height + 10
            }
            contentWidth: width
            contentHeight: column.implicitHeight
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column

                x: panel.width < 500 ? 20 : 28
                width: content.width - 2 * x
                spacing: 22
                bottomPadding: 28 + sheet.keyboardHeight

                // Title, description and (editing, more than one profile) the delete button.
                Item {
                    width: parent.width
                    height: Math.max(titleColumn.implicitHeight, deleteButton.visible ? deleteButton.height : 0)

                    Column {
                        id: titleColumn

                        anchors {
                            left: parent.left
                            right: deleteButton.visible ? deleteButton.left : parent.right
                            rightMargin: deleteButton.visible ? 12 : 0
                        }
                        spacing: 6

                        Text {
                            objectName: "sheetTitle"
                            width: parent.width
                            text: sheet.editor ? sheet.editor.title : ""
                            color: sheet.theme.titleLarge.color
                            font.pixelSize: sheet.theme.titleLarge.size
                            font.weight: Font.Bold
                            elide: Text.ElideRight
                        }
                        Text {
                            width: parent.width
                            text: sheet.editor ? sheet.editor.description : ""
                            color: sheet.theme.bodyMedium.color
                            font.pixelSize: sheet.theme.bodyMedium.size
                            wrapMode: Text.WordWrap
                        }
                    }

                    Rectangle {
                        id: deleteButton

                        objectName: "sheetDelete"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        visible: sheet.editor !== null && !sheet.editor.isCreating && sheet.editor.canDelete
                        width: 42
                        height: 42
                        radius: 21
                        color: deleteMouse.containsMouse ? sheet.theme.profiles.destructiveFillHover : sheet.theme.profiles.destructiveFill
                        border.width: activeFocus ? 2 : 0
                        border.color: sheet.theme.profiles.focusRing
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Eliminar Perfil")
                        Accessible.onPressAction: sheet.deleteRequested()
                        Keys.onReturnPressed: sheet.deleteRequested()
                        Keys.onEnterPressed: sheet.deleteRequested()
                        Keys.onSpacePressed: sheet.deleteRequested()

                        SvgIcon {
                            anchors.centerIn: parent
                            name: "trash-2"
                            size: 19
                            color: sheet.theme.profiles.destructive
                        }
                        MouseArea {
                            id: deleteMouse

                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: sheet.deleteRequested()
                        }

                        // Its tooltip, under the button.
                        Rectangle {
                            objectName: "sheetDeleteTooltip"
                            anchors.top: parent.bottom
                            anchors.topMargin: 8
                            anchors.right: parent.right
                            width: tipText.implicitWidth + 20
                            height: tipText.implicitHeight + 10
                            radius: 8
                            color: sheet.theme.profiles.dialog
                            border.color: sheet.theme.profiles.sheetBorder
                            opacity: deleteMouse.containsMouse || deleteButton.activeFocus ? 1 : 0
                            visible: opacity > 0
                            z: 2

                            Behavior on opacity  {
                                NumberAnimation {
                                    duration: sheet.theme.profiles.hoverMs
                                }
                            }

                            Text {
                                id: tipText

                                anchors.centerIn: parent
                                text: qsTr("Eliminar Perfil")
                                color: sheet.theme.onSurface
                                font.pixelSize: sheet.theme.bodySmall.size
                            }
                        }
                    }
                }

                // The name.
                Column {
                    width: parent.width
                    spacing: 10
                    z: -1

                    Text {
                        text: sheet.editor ? sheet.editor.nameLabel : ""
                        color: sheet.theme.onSurface
                        font.pixelSize: sheet.theme.bodyMedium.size
                        font.weight: Font.DemiBold
                    }
                    TextField {
                        id: nameField

                        objectName: "profileNameField"
                        width: parent.width
                        height: 50
                        leftPadding: 16
                        rightPadding: 16
                        text: sheet.editor ? sheet.editor.name : ""
                        placeholderText: sheet.editor ? sheet.editor.nameHint : ""
                        placeholderTextColor: sheet.theme.secondaryText
                        color: sheet.theme.onSurface
                        selectionColor: sheet.theme.primary
                        selectedTextColor: sheet.theme.onSurface
                        font.pixelSize: sheet.theme.bodyLarge.size
                        Accessible.name: sheet.editor ? sheet.editor.nameLabel : ""
                        onTextEdited: sheet.editor.name = text
                        onAccepted: sheet.save()

                        background: Rectangle {
                            radius: sheet.theme.profiles.fieldRadius
                            color: sheet.theme.profiles.field
                            border.width: nameField.activeFocus ? 2 : 1
                            border.color: nameField.activeFocus ? sheet.theme.profiles.focusRing : sheet.theme.profiles.fieldBorder
                        }
                    }
                }

                // The avatars.
                Column {
                    width: parent.width
                    spacing: 12
                    z: -1

                    Text {
                        text: sheet.editor ? sheet.editor.avatarLabel : ""
                        color: sheet.theme.onSurface
                        font.pixelSize: sheet.theme.bodyMedium.size
                        font.weight: Font.DemiBold
                    }
                    ProfileAvatarChooser {
                        width: parent.width
                        editor: sheet.editor
                    }
                }

                ProfileKidsRow {
                    width: parent.width
                    editor: sheet.editor
                    z: -1
                }

                Row {
                    width: parent.width
                    spacing: 12
                    z: -1

                    ProfilePickerButton {
                        objectName: "sheetCancel"
                        width: (parent.width - parent.spacing) / 2
                        kind: "outline"
                        text: qsTr("Cancelar")
                        onClicked: sheet.cancel()
                    }
                    ProfilePickerButton {
                        objectName: "sheetSave"
                        width: (parent.width - parent.spacing) / 2
                        kind: "light"
                        text: qsTr("Guardar")
                        dimmed: sheet.editor !== null && !sheet.editor.canSave
                        onClicked: sheet.save()
                    }
                }
            }
        }
    }
}
