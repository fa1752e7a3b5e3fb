import QtQuick
import Zentu

// Playback cannot go on: what happened, "Reintentar" and "Volver".
PlayerPanel {
    id: panel

    property string message

    signal retry
    signal back

    readonly property var theme: AppleTvTheme.darkTheme

    objectName: "playerErrorPanel"
    maxWidth: PlayerTheme.errorPanelMaxWidth

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 72
        height: 72
        radius: 36
        color: Qt.rgba(PlayerTheme.alertColor.r, PlayerTheme.alertColor.g, PlayerTheme.alertColor.b, 0.14)

        SvgIcon {
            anchors.centerIn: parent
            name: "circle-alert"
            size: 40
            color: PlayerTheme.alertColor
        }
    }
    Text {
        objectName: "playerErrorMessage"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: panel.message
        color: panel.theme.titleMedium.color
        font.pixelSize: 17
        font.weight: Font.DemiBold
        lineHeight: 1.2
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    Item {
        width: parent.width
        height: 4
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        PlayerPanelButton {
            id: retryButton

            objectName: "playerRetryButton"
            primary: true
            icon: "refresh-cw"
            text: qsTr("Reintentar")
            focus: true
            onActivated: panel.retry()
            KeyNavigation.right: backButton
            KeyNavigation.tab: backButton
        }
        PlayerPanelButton {
            id: backButton

            objectName: "playerErrorBack"
            icon: "arrow-left"
            text: qsTr("Volver")
            onActivated: panel.back()
            KeyNavigation.left: retryButton
            KeyNavigation.tab: retryButton
        }
    }
}
