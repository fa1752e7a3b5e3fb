import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// "Sesión Iniciada": shown for a moment after a method succeeded.
Item {
    id: success

    property LoginScreen screen
    readonly property color green: AppleTvTheme.darkTheme.success

    objectName: "loginSuccessView"
    implicitHeight: card.height

    RectangularGlow {
        anchors.fill: card
        glowRadius: 36
        spread: 0.08
        color: AppleTvTheme.darkTheme.panels.successGlow
        cornerRadius: 28 + glowRadius
        cached: true
    }
    // Frosted like the method panel: a tint straight over the page's smooth glow.
    Rectangle {
        id: card

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 460)
        height: content.implicitHeight + 80
        radius: 28
        color: AppleTvTheme.darkTheme.panels.glass
        border.color: AppleTvTheme.darkTheme.panels.successEdge
    }

    Column {
        id: content

        anchors.centerIn: card
        width: card.width - 64
        spacing: 14

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 76
            height: 76
            radius: 38
            color: AppleTvTheme.darkTheme.panels.successBadge
            border.color: AppleTvTheme.darkTheme.panels.successBadgeEdge

            SvgIcon {
                anchors.centerIn: parent
                name: "check"
                size: 38
                strokeWidth: 2.5
                color: success.green
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Sesión Iniciada")
            color: AppleTvTheme.darkTheme.ink.primary
            font.pixelSize: 28
            font.weight: Font.ExtraBold
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "loginWelcomeText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: success.screen.welcomeText
            color: AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: 16
            wrapMode: Text.Wrap
        }
    }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: qsTr("Sesión Iniciada") + ". " + screen.welcomeText
}
