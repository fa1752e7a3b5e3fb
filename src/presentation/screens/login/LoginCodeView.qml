import QtQuick
import Zentu

// The TV code method: where to type the code, the code itself (a shimmering outline while
// it is requested), how long it lasts, and the copy and renew buttons.
Column {
    id: codeView

    property LoginScreen screen
    property real pulse: 1
    readonly property bool sideBySide: screen.codeButtonsSideBySide(width)

    objectName: "loginCodeView"
    spacing: 20

    Column {
        width: parent.width
        spacing: 6

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("CÓDIGO DE VINCULACIÓN")
            color: AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: 12
            font.weight: Font.Bold
            font.letterSpacing: 1.6
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: codeView.screen.webActivationUrl
            color: AppleTvTheme.darkTheme.accentLight
            font.pixelSize: 16
            font.weight: Font.Bold
            elide: Text.ElideMiddle
        }
    }

    // Scaled down as a whole when wider than the panel.
    Item {
        width: parent.width
        height: 54 * Math.min(1, width / Math.max(1, shown.implicitWidth))

        readonly property Item shown: codeView.screen.isLoadingCode ? skeleton : display

        SkeletonCodeSegments {
            id: skeleton

            objectName: "loginCodeSkeleton"
            anchors.centerIn: parent
            width: implicitWidth
            height: implicitHeight
            visible: codeView.screen.isLoadingCode
            scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
        }
        LoginCodeDisplay {
            id: display

            anchors.centerIn: parent
            visible: !codeView.screen.isLoadingCode
            glyphs: codeView.screen.codeGlyphs
            dimmed: codeView.screen.codeState === LoginScreen.Expired
            scale: Math.min(1, parent.width / Math.max(1, implicitWidth))

            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Código %1").arg(codeView.screen.activationCode)
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10

        PulsingDot {
            anchors.verticalCenter: parent.verticalCenter
            pulse: codeView.pulse
            waiting: codeView.screen.codeState === LoginScreen.Active || codeView.screen.codeState === LoginScreen.Loading
        }
        Text {
            objectName: "loginCodeStatus"
            anchors.verticalCenter: parent.verticalCenter
            text: codeView.screen.codeStatusText
            color: codeView.screen.codeState === LoginScreen.Expired || codeView.screen.codeState === LoginScreen.Unavailable ? AppleTvTheme.darkTheme.danger : AppleTvTheme.darkTheme.secondaryText
            font.family: codeView.screen.monospaceFontFamily()
            font.pixelSize: 14
        }
    }

    Item {
        width: parent.width
        height: codeView.sideBySide ? copyButton.height : copyButton.height + 10 + renewButton.height

        LoginActionButton {
            id: copyButton

            objectName: "loginCopyCodeButton"
            width: codeView.sideBySide ? (parent.width - 12) / 2 : parent.width
            primary: true
            icon: "copy"
            text: qsTr("Copiar Código")
            enabled: codeView.screen.codeState === LoginScreen.Active
            onActivated: codeView.screen.copyActivationCode()
        }
        LoginActionButton {
            id: renewButton

            objectName: "loginNewCodeButton"
            x: codeView.sideBySide ? copyButton.width + 12 : 0
            y: codeView.sideBySide ? 0 : copyButton.height + 10
            width: copyButton.width
            icon: "refresh-cw"
            text: qsTr("Nuevo Código")
            enabled: !codeView.screen.isLoadingCode
            onActivated: codeView.screen.requestNewCode()
        }
    }
}
