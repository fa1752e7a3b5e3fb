import QtQuick
import QtQuick.Controls.Basic
import Zentu

// Linking another device: its type, the code it shows, and "Vincular Dispositivo". Why a
// code was refused is written under the field.
ProfilePanel {
    id: card

    property LinkedDevices devices
    readonly property bool wideRow: devices ? devices.isWideLinkRow(width - 40) : true

    objectName: "deviceLinkCard"
    implicitHeight: column.implicitHeight + 40

    Column {
        id: column

        x: 20
        y: 20
        width: parent.width - 40
        spacing: 16

        Item {
            width: parent.width
            height: 44

            Rectangle {
                id: tile

                width: 44
                height: 44
                radius: 12
                color: card.account.accentTint
                border.color: card.account.accentBorder

                SvgIcon {
                    anchors.centerIn: parent
                    name: "tv"
                    size: 22
                    color: AppleTvTheme.darkTheme.accentLight
                }
            }
            Column {
                anchors {
                    left: tile.right
                    leftMargin: 14
                    right: tag.left
                    rightMargin: 12
                    verticalCenter: parent.verticalCenter
                }
                spacing: 2

                Text {
                    width: parent.width
                    text: qsTr("Vincular nuevo dispositivo")
                    color: AppleTvTheme.darkTheme.onBackground
                    font.pixelSize: AppleTvTheme.darkTheme.account.cardTitleSize
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: qsTr("Inicia sesión en un Smart TV, tablet o PC al instante")
                    color: AppleTvTheme.darkTheme.secondaryText
                    font.pixelSize: AppleTvTheme.darkTheme.account.captionSize
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                id: tag

                anchors {
                    right: parent.right
                    verticalCenter: parent.verticalCenter
                }
                width: tagText.implicitWidth + 16
                height: 24
                radius: 12
                color: card.account.accentTint

                Text {
                    id: tagText

                    anchors.centerIn: parent
                    text: qsTr("Smart TV")
                    color: AppleTvTheme.darkTheme.accentLight
                    font.pixelSize: AppleTvTheme.darkTheme.account.labelSize
                    font.weight: Font.Bold
                }
            }
        }
        Text {
            width: parent.width
            text: qsTr("Ingresa el código que aparece en la pantalla de tu televisor o equipo para autorizar el acceso a tu cuenta sin ingresar contraseñas.")
            color: AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: AppleTvTheme.darkTheme.bodyMedium.size
            lineHeight: 1.25
            wrapMode: Text.WordWrap
        }
        Text {
            text: qsTr("TIPO DE DISPOSITIVO:")
            color: AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: AppleTvTheme.darkTheme.bodySmall.size
            font.weight: Font.Bold
            font.letterSpacing: 1
        }
        Flow {
            objectName: "deviceTypeChips"
            width: parent.width
            spacing: 8
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTr("Tipo de dispositivo")

            Repeater {
                model: card.devices.linkTypes

                DeviceTypeChip {
                    required property var modelData

                    objectName: "chip_" + modelData.type
                    icon: modelData.icon
                    label: modelData.label
                    selected: card.devices.linkDeviceType === modelData.type
                    onChosen: card.devices.linkDeviceType = modelData.type
                }
            }
        }
        Grid {
            id: codeRow

            width: parent.width
            columns: card.wideRow ? 2 : 1
            columnSpacing: 12
            rowSpacing: 12

            Rectangle {
                id: fieldBox

                width: card.wideRow ? codeRow.width - linkButton.width - 12 : codeRow.width
                height: 50
                radius: 14
                color: card.account.field
                border.color: codeField.activeFocus ? AppleTvTheme.darkTheme.accentLight : card.devices.linkError !== "" ? card.account.destructiveBorder : card.account.fieldBorder
                border.width: codeField.activeFocus ? 2 : 1

                SvgIcon {
                    id: keyIcon

                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    name: "key-round"
                    size: 20
                    color: AppleTvTheme.darkTheme.accentLight
                }
                TextField {
                    id: codeField

                    objectName: "linkCodeField"
                    anchors {
                        left: keyIcon.right
                        leftMargin: 6
                        right: parent.right
                        rightMargin: 8
                        verticalCenter: parent.verticalCenter
                    }
                    background: null
                    text: card.devices.linkCode
                    placeholderText: qsTr("ZEN-XXXX")
                    placeholderTextColor: AppleTvTheme.darkTheme.secondaryText
                    color: AppleTvTheme.darkTheme.onBackground
                    maximumLength: card.devices.codeLength
                    inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                    font.family: card.devices.codeFontFamily
                    font.pixelSize: text === "" ? 16 : 22
                    font.weight: text === "" ? Font.Normal : Font.Black
                    font.letterSpacing: text === "" ? 2 : 4
                    selectByMouse: true
                    Accessible.name: qsTr("Código del dispositivo")
                    Accessible.description: card.devices.linkError
                    onTextEdited: {
                        const position = cursorPosition;
                        card.devices.linkCode = text;
                        cursorPosition = Math.min(position, text.length);
                    }
                    onAccepted: card.devices.link()
                    // Up and Down leave the field (Left and Right move in it).
                    Keys.onUpPressed: event => event.accepted = false
                    Keys.onDownPressed: event => event.accepted = false
                }
            }
            ProfileButton {
                id: linkButton

                objectName: "linkDeviceButton"
                width: card.wideRow ? implicitWidth : codeRow.width
                height: 50
                kind: "accent"
                icon: "link"
                text: qsTr("Vincular Dispositivo")
                busy: card.devices.isLinking
                enabled: !card.devices.isLinking
                onActivated: card.devices.link()
            }
        }
        Row {
            objectName: "linkError"
            visible: card.devices.linkError !== ""
            width: parent.width
            spacing: 8
            Accessible.role: Accessible.AlertMessage
            Accessible.name: card.devices.linkError

            SvgIcon {
                id: errorIcon

                name: "circle-alert"
                size: 17
                color: card.account.destructive
            }
            Text {
                objectName: "linkErrorText"
                width: parent.width - errorIcon.width - 8
                text: card.devices.linkError
                color: card.account.destructive
                font.pixelSize: AppleTvTheme.darkTheme.account.captionSize
                font.weight: Font.DemiBold
                wrapMode: Text.WordWrap
            }
        }
    }
}
