import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// A confirmation over the page: a veil, and a card with a title (and an icon before it), a
// text, "Cancelar" and the red action. It keeps the keyboard while open (Tab and the arrows
// go between its two buttons); Escape cancels.
FocusScope {
    id: dialog

    property bool open: false
    property string title
    property string text
    property string icon
    property string confirmText
    property string confirmIcon
    readonly property var account: AppleTvTheme.darkTheme.account
    // What the card shows: kept while it fades out after its source was cleared.
    property string _title
    property string _text
    property string _icon
    // Where the keyboard was when the dialog took it.
    property Item _focusBefore: null

    signal accepted
    signal rejected

    anchors.fill: parent
    visible: opacity > 0
    opacity: open ? 1 : 0
    z: 10
    onOpenChanged: {
        if (open) {
            _focusBefore = Window.activeFocusItem;
            cancelButton.forceActiveFocus(Qt.PopupFocusReason);
        } else {
            // The keyboard goes back where it was, or to the page when that is gone.
            const previous = _focusBefore;
            _focusBefore = null;
            if (previous && previous.visible)
                previous.forceActiveFocus(Qt.PopupFocusReason);
            else if (parent)
                parent.forceActiveFocus(Qt.PopupFocusReason);
        }
    }
    Keys.onEscapePressed: event => {
        event.accepted = true;
        dialog.rejected();
    }
    // The arrows stay inside: Left and Right go between the buttons.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
            event.accepted = true;
            (cancelButton.activeFocus ? confirmButton : cancelButton).forceActiveFocus(Qt.TabFocusReason);
        } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            event.accepted = true;
        }
    }

    Binding on _title  {
        when: dialog.open
        value: dialog.title
        restoreMode: Binding.RestoreNone
    }
    Binding on _text  {
        when: dialog.open
        value: dialog.text
        restoreMode: Binding.RestoreNone
    }
    Binding on _icon  {
        when: dialog.open
        value: dialog.icon
        restoreMode: Binding.RestoreNone
    }

    Behavior on opacity  {
        NumberAnimation {
            duration: dialog.account.dialogMs
        }
    }

    Rectangle {
        anchors.fill: parent
        color: dialog.account.scrim
    }
    // Nothing under the veil takes the pointer; a click on the veil cancels.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: dialog.rejected()
        onWheel: wheel => wheel.accepted = true
    }

    RectangularGlow {
        anchors.fill: card
        glowRadius: 24
        cornerRadius: card.radius + glowRadius
        color: Qt.rgba(0, 0, 0, 0.6)
    }
    Rectangle {
        id: card

        objectName: "confirmDialogCard"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 440)
        height: column.implicitHeight + 48
        radius: 22
        color: dialog.account.dialog
        border.color: dialog.account.panelBorder
        scale: dialog.open ? 1 : 0.96
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog._title
        Accessible.description: dialog._text

        Behavior on scale  {
            NumberAnimation {
                duration: dialog.account.dialogMs
                easing.type: Easing.OutCubic
            }
        }
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: column

            x: 24
            y: 24
            width: parent.width - 48
            spacing: 14

            Row {
                width: parent.width
                spacing: 12

                SvgIcon {
                    id: titleIcon

                    anchors.verticalCenter: parent.verticalCenter
                    visible: dialog._icon !== ""
                    name: dialog._icon
                    size: 26
                    color: dialog.account.destructive
                }
                Text {
                    objectName: "dialogTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (titleIcon.visible ? titleIcon.width + 12 : 0)
                    text: dialog._title
                    color: AppleTvTheme.darkTheme.onBackground
                    font.pixelSize: AppleTvTheme.darkTheme.account.dialogTitleSize
                    font.weight: Font.Bold
                    wrapMode: Text.WordWrap
                }
            }
            Text {
                objectName: "dialogText"
                width: parent.width
                text: dialog._text
                color: AppleTvTheme.darkTheme.secondaryText
                font.pixelSize: AppleTvTheme.darkTheme.bodyMedium.size
                lineHeight: 1.25
                wrapMode: Text.WordWrap
            }
            Item {
                width: 1
                height: 6
            }
            Row {
                anchors.right: parent.right
                spacing: 10

                ProfileButton {
                    id: cancelButton

                    objectName: "dialogCancel"
                    tabTarget: confirmButton
                    kind: "control"
                    text: qsTr("Cancelar")
                    onActivated: dialog.rejected()
                }
                ProfileButton {
                    id: confirmButton

                    objectName: "dialogConfirm"
                    tabTarget: cancelButton
                    kind: "dangerFilled"
                    icon: dialog.confirmIcon
                    text: dialog.confirmText
                    onActivated: dialog.accepted()
                }
            }
        }
    }
}
