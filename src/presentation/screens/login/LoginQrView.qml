import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// The Telegram QR method: the code on a white card (a shimmering outline while the session
// is requested), the waiting line and the copy button.
Column {
    id: qrView

    property LoginScreen screen
    property real pulse: 1

    objectName: "loginQrView"
    spacing: 22

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 220
        height: 220

        RectangularGlow {
            anchors.fill: card
            glowRadius: 22
            spread: 0.05
            color: AppleTvTheme.darkTheme.panels.glow
            cornerRadius: card.radius + glowRadius
            cached: true
        }
        Rectangle {
            id: card

            anchors.fill: parent
            radius: 24
            color: AppleTvTheme.darkTheme.ink.primary

            Item {
                objectName: "loginQrPlaceholder"
                anchors.fill: parent
                anchors.margins: 14
                visible: qrView.screen.isLoadingQr

                AppleTvShimmer {
                    anchors.fill: parent
                    baseColor: AppleTvTheme.darkTheme.lightShimmerBase
                    highlightColor: AppleTvTheme.darkTheme.ink.primary

                    Rectangle {
                        width: 192
                        height: 192
                        radius: 14
                    }
                }
                SvgIcon {
                    anchors.centerIn: parent
                    name: "qr-code"
                    size: 96
                    color: AppleTvTheme.darkTheme.ink.onLight
                    opacity: 0.1
                    strokeWidth: 1.5
                }
            }
            QrCodeItem {
                id: code

                objectName: "loginQrCode"
                anchors.fill: parent
                anchors.margins: 14
                visible: !qrView.screen.isLoadingQr && valid
                text: qrView.screen.qrCodeText
                color: AppleTvTheme.darkTheme.ink.onLight

                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Código QR de inicio de sesión")
            }
            // A link too long for any QR code.
            SvgIcon {
                anchors.centerIn: parent
                visible: !qrView.screen.isLoadingQr && !code.valid
                name: "qr-code"
                size: 96
                color: AppleTvTheme.darkTheme.panels.onCode
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10

        PulsingDot {
            anchors.verticalCenter: parent.verticalCenter
            pulse: qrView.pulse
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Esperando confirmación en Telegram...")
            color: AppleTvTheme.darkTheme.panels.guidance
            font.pixelSize: 14
            font.weight: Font.Medium
        }
    }

    LoginActionButton {
        objectName: "loginCopyLinkButton"
        width: parent.width
        icon: "copy"
        text: qsTr("Copiar enlace de inicio")
        // Without a session there is no link to copy.
        enabled: qrView.screen.hasQrSession
        onActivated: qrView.screen.copyQrLink()
    }
}
