import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// The method panel: a frosted dark panel holding the view of the chosen method; a change of
// method cross-fades the two views over 300 ms.
Item {
    id: panel

    property LoginScreen screen
    property real windowWidth
    property real pulse: 1
    readonly property int padX: screen.panelPaddingX(windowWidth)
    readonly property int padY: screen.panelPaddingY(windowWidth)
    readonly property Item current: [qrView, codeView, tokenView][screen.selectedMethod]

    objectName: "loginMethodPanel"
    implicitHeight: current.implicitHeight + 2 * padY

    RectangularGlow {
        anchors.fill: parent
        glowRadius: 40
        spread: 0.05
        color: AppleTvTheme.darkTheme.panels.shadow
        cornerRadius: 28 + glowRadius
        cached: true
    }
    // Frosted over the page's glow. Only that smooth glow lies behind the panel, and a blur
    // of it looks the same as the glow itself, so the tint is laid straight over it: no
    // blur to redraw on every frame of the pulsing dots.
    Rectangle {
        anchors.fill: parent
        radius: 28
        color: AppleTvTheme.darkTheme.panels.glass
        border.color: AppleTvTheme.darkTheme.panels.edge
    }

    component MethodView: Item {
        property int method
        readonly property bool chosen: panel.screen.selectedMethod === method

        objectName: "loginMethodView" + method
        x: panel.padX
        y: panel.padY
        width: panel.width - 2 * panel.padX
        opacity: chosen ? 1 : 0
        visible: opacity > 0
        enabled: chosen

        Behavior on opacity  {
            NumberAnimation {
                duration: 300
                easing.type: chosen ? Easing.OutCubic : Easing.InCubic
            }
        }
    }

    MethodView {
        id: qrView

        method: 0
        implicitHeight: qrContent.implicitHeight

        LoginQrView {
            id: qrContent

            width: parent.width
            screen: panel.screen
            pulse: panel.pulse
        }
    }
    MethodView {
        id: codeView

        method: 1
        implicitHeight: codeContent.implicitHeight

        LoginCodeView {
            id: codeContent

            width: parent.width
            screen: panel.screen
            pulse: panel.pulse
        }
    }
    MethodView {
        id: tokenView

        method: 2
        implicitHeight: tokenContent.implicitHeight

        LoginTokenView {
            id: tokenContent

            width: parent.width
            screen: panel.screen
        }
    }
}
