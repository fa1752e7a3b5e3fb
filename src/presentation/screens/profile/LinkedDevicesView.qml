import QtQuick
import Zentu

// "Dispositivos": signed out, an invitation to sign in; signed in, the link card, the
// heading with the count and the refresh button, and the device list (its placeholder while
// it loads, the empty state, or what could not be loaded).
Column {
    id: tab

    property ProfileScreen screen
    readonly property LinkedDevices devices: screen.linkedDevices

    objectName: "devicesTab"
    spacing: 16

    ProfileFailureState {
        width: parent.width
        visible: tab.screen.accountUnreachable
        title: qsTr("No se pudo conectar con tu cuenta")
        onRetry: tab.screen.reload()
    }
    ProfileEmptyState {
        objectName: "devicesSignedOut"
        width: parent.width
        visible: !tab.screen.isSignedIn && !tab.screen.accountUnreachable
        icon: "tv"
        title: qsTr("Inicia sesión para vincular dispositivos")
        message: qsTr("Inicia sesión en tu cuenta ZENTU para ver y administrar los dispositivos vinculados o autorizar una Smart TV ingresando su código.")
        action: Component {
            ProfileButton {
                objectName: "devicesSignInButton"
                kind: "light"
                icon: "log-in"
                text: qsTr("Iniciar Sesión")
                onActivated: tab.screen.openLogin()
            }
        }
    }
    DeviceLinkCard {
        visible: tab.screen.isSignedIn
        width: parent.width
        devices: tab.devices
    }
    Item {
        visible: tab.screen.isSignedIn
        width: parent.width
        height: Math.max(refreshButton.height, heading.implicitHeight)

        Row {
            id: heading

            anchors {
                left: parent.left
                right: refreshButton.left
                rightMargin: 12
                verticalCenter: parent.verticalCenter
            }
            spacing: 10

            Text {
                id: headingText

                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, heading.width - countBadge.width - 10)
                text: qsTr("Dispositivos con Sesión Activa")
                color: AppleTvTheme.darkTheme.onBackground
                font.pixelSize: AppleTvTheme.darkTheme.titleMedium.size
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Rectangle {
                id: countBadge

                objectName: "deviceCountBadge"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(24, countText.implicitWidth + 14)
                height: 22
                radius: 11
                color: AppleTvTheme.darkTheme.account.accentTint

                Text {
                    id: countText

                    anchors.centerIn: parent
                    text: tab.devices.count
                    color: AppleTvTheme.darkTheme.accentLight
                    font.pixelSize: AppleTvTheme.darkTheme.bodySmall.size
                    font.weight: Font.Bold
                }
            }
        }
        ProfileIconButton {
            id: refreshButton

            objectName: "refreshDevicesButton"
            anchors {
                right: parent.right
                verticalCenter: parent.verticalCenter
            }
            icon: "refresh-cw"
            fill: AppleTvTheme.darkTheme.account.control
            tooltip: qsTr("Actualizar dispositivos")
            onActivated: tab.devices.refresh()
        }
    }
    Text {
        visible: tab.screen.isSignedIn
        width: parent.width
        text: qsTr("Equipos registrados con acceso a tu cuenta. Puedes revocar el acceso a tus otros dispositivos en cualquier momento.")
        color: AppleTvTheme.darkTheme.secondaryText
        font.pixelSize: AppleTvTheme.darkTheme.bodyMedium.size
        lineHeight: 1.25
        wrapMode: Text.WordWrap
    }
    Loader {
        objectName: "deviceList"
        visible: tab.screen.isSignedIn
        active: visible
        width: parent.width
        sourceComponent: tab.devices.isLoadingDevices ? loadingList : tab.devices.loadFailed ? failedList : tab.devices.count === 0 ? emptyList : deviceList
    }

    Component {
        id: loadingList

        SkeletonDeviceList {
            width: tab.width
        }
    }
    Component {
        id: failedList

        ProfileFailureState {
            width: tab.width
            title: qsTr("No se pudieron cargar los dispositivos")
            onRetry: tab.devices.refresh()
        }
    }
    Component {
        id: emptyList

        ProfileEmptyState {
            objectName: "devicesEmpty"
            width: tab.width
            icon: "tv"
            title: qsTr("Sin dispositivos registrados")
            message: qsTr("Usa el formulario superior para autorizar tu televisor u otros equipos.")
        }
    }
    Component {
        id: deviceList

        Column {
            width: tab.width
            spacing: 12

            Repeater {
                model: tab.devices.devices

                DeviceCard {
                    required property var modelData

                    objectName: "deviceCard"
                    width: tab.width
                    device: modelData
                    onRevoke: tab.devices.requestRevoke(modelData)
                }
            }
        }
    }
}
