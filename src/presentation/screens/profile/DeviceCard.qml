import QtQuick
import Zentu

// One linked device: its icon, name, type and when it was last used; "En uso" for this
// device, "Cerrar Sesión" for the others.
ProfilePanel {
    id: card

    // A UserDevice.
    property var device
    readonly property bool current: device ? device.isCurrent : false

    signal revoke

    implicitHeight: 76
    radius: 16
    color: current ? account.successTint : account.panel
    border.color: current ? account.successBorder : account.panelBorder

    Rectangle {
        id: badge

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 46
        height: 46
        radius: 23
        color: card.current ? card.account.success : card.account.accentTint

        SvgIcon {
            anchors.centerIn: parent
            name: card.device ? card.device.typeIcon : ""
            size: 22
            color: card.current ? AppleTvTheme.darkTheme.onBackground : AppleTvTheme.darkTheme.accentLight
        }
    }
    Column {
        anchors {
            left: badge.right
            leftMargin: 14
            right: action.left
            rightMargin: 12
            verticalCenter: parent.verticalCenter
        }
        spacing: 4

        Row {
            width: parent.width
            spacing: 8

            Text {
                id: name

                objectName: "deviceName"
                width: Math.min(implicitWidth, parent.width - (thisDevice.visible ? thisDevice.width + 8 : 0))
                text: card.device ? card.device.deviceName : ""
                color: AppleTvTheme.darkTheme.onBackground
                font.pixelSize: AppleTvTheme.darkTheme.bodyLarge.size
                font.weight: Font.Black
                elide: Text.ElideRight
            }
            Rectangle {
                id: thisDevice

                anchors.verticalCenter: name.verticalCenter
                visible: card.current
                width: thisDeviceRow.implicitWidth + 14
                height: 20
                radius: 10
                color: card.account.successTint
                border.color: card.account.successBorder

                Row {
                    id: thisDeviceRow

                    anchors.centerIn: parent
                    spacing: 5

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: 3
                        color: card.account.success
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Este dispositivo")
                        color: card.account.success
                        font.pixelSize: AppleTvTheme.darkTheme.account.labelSize
                        font.weight: Font.Bold
                    }
                }
            }
        }
        Text {
            objectName: "deviceDetail"
            width: parent.width
            text: card.device ? card.device.typeLabel + " • " + card.device.formattedLastActive() : ""
            color: AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: AppleTvTheme.darkTheme.account.captionSize
            elide: Text.ElideRight
        }
    }
    Item {
        id: action

        anchors {
            right: parent.right
            rightMargin: 14
            verticalCenter: parent.verticalCenter
        }
        width: card.current ? inUse.width : revokeButton.width
        height: 36

        Row {
            id: inUse

            anchors.verticalCenter: parent.verticalCenter
            visible: card.current
            spacing: 6
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("En uso")

            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "circle-check"
                size: 18
                color: card.account.success
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("En uso")
                color: card.account.success
                font.pixelSize: AppleTvTheme.darkTheme.bodyMedium.size
                font.weight: Font.Bold
            }
        }
        ProfileButton {
            id: revokeButton

            objectName: "revokeDeviceButton"
            visible: !card.current
            height: 36
            horizontalPadding: 14
            fontSize: AppleTvTheme.darkTheme.account.captionSize
            kind: "danger"
            icon: "log-out"
            text: qsTr("Cerrar Sesión")
            Accessible.name: qsTr("Cerrar sesión en %1").arg(card.device ? card.device.deviceName : "")
            onActivated: card.revoke()
        }
    }
}
