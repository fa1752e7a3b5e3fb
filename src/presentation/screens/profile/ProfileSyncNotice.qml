import QtQuick
import Zentu

// Over a list that the service could not refresh: what is shown is this device's copy,
// and "Reintentar".
ProfilePanel {
    id: notice

    signal retry

    objectName: "syncNotice"
    implicitHeight: Math.max(56, message.implicitHeight + 24)
    radius: 14
    border.color: account.destructiveBorder
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message.text

    SvgIcon {
        id: icon

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "wifi-off"
        size: 20
        color: notice.account.destructive
    }
    Text {
        id: message

        anchors {
            left: icon.right
            leftMargin: 12
            right: retryButton.left
            rightMargin: 12
            verticalCenter: parent.verticalCenter
        }
        text: qsTr("No se pudo sincronizar con ZENTU. Se muestra la copia guardada en este dispositivo.")
        color: AppleTvTheme.darkTheme.onBackground
        font.pixelSize: AppleTvTheme.darkTheme.account.captionSize
        wrapMode: Text.WordWrap
    }
    ProfileButton {
        id: retryButton

        objectName: "syncRetryButton"
        anchors {
            right: parent.right
            rightMargin: 10
            verticalCenter: parent.verticalCenter
        }
        height: 36
        horizontalPadding: 14
        fontSize: AppleTvTheme.darkTheme.account.captionSize
        kind: "control"
        icon: "refresh-cw"
        text: qsTr("Reintentar")
        onActivated: notice.retry()
    }
}
