import QtQuick
import Zentu

// "¿Eliminar perfil …?": the confirmation over the edit sheet. "Cancelar" takes the
// keyboard when it opens, so a stray Enter never deletes.
FocusScope {
    id: dialog

    property bool open: false
    property string title
    readonly property var theme: AppleTvTheme.darkTheme
    property real progress: open ? 1 : 0

    signal confirm
    signal cancel

    objectName: "deleteDialog"
    visible: progress > 0
    enabled: open
    onOpenChanged: if (open)
        Qt.callLater(() => cancelButton.forceActiveFocus(Qt.PopupFocusReason))

    Behavior on progress  {
        NumberAnimation {
            duration: dialog.theme.profiles.hoverMs
            easing.type: Easing.OutCubic
        }
    }

    Rectangle {
        anchors.fill: parent
        color: dialog.theme.profiles.scrim
        opacity: dialog.progress

        MouseArea {
            anchors.fill: parent
            onClicked: dialog.cancel()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: panel

        objectName: "deletePanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        height: body.implicitHeight + 56
        radius: dialog.theme.profiles.dialogRadius
        color: dialog.theme.profiles.dialog
        border.color: dialog.theme.profiles.sheetBorder
        opacity: dialog.progress
        scale: 0.94 + 0.06 * dialog.progress

        Accessible.role: Accessible.AlertMessage
        Accessible.name: dialog.title

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: body

            anchors.centerIn: parent
            width: parent.width - 56
            spacing: 14

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 52
                height: 52
                radius: 26
                color: dialog.theme.profiles.destructiveFill

                SvgIcon {
                    anchors.centerIn: parent
                    name: "trash-2"
                    size: 24
                    color: dialog.theme.profiles.destructive
                }
            }
            Text {
                objectName: "deleteTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog.title
                color: dialog.theme.titleMedium.color
                font.pixelSize: dialog.theme.titleMedium.size
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Se eliminará este perfil junto a su lista y su historial de reproducción.")
                color: dialog.theme.bodyMedium.color
                font.pixelSize: dialog.theme.bodyMedium.size
                lineHeight: 1.15
                wrapMode: Text.WordWrap
            }
            Item {
                width: 1
                height: 4
            }
            Row {
                width: parent.width
                spacing: 12

                ProfilePickerButton {
                    id: cancelButton

                    objectName: "deleteCancel"
                    width: (parent.width - parent.spacing) / 2
                    kind: "outline"
                    text: qsTr("Cancelar")
                    onClicked: dialog.cancel()
                }
                ProfilePickerButton {
                    objectName: "deleteConfirm"
                    width: (parent.width - parent.spacing) / 2
                    kind: "destructive"
                    text: qsTr("Eliminar")
                    onClicked: dialog.confirm()
                }
            }
        }
    }
}
