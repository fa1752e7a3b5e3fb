import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// The sign-in page: the top bar with the logo and the close button over the method
// selector, the panel of the chosen method and its steps (side by side from 900 wide,
// stacked below), or the success view. Its logic is LoginScreen, which hands the result to
// the opener through PageNavigator.
Rectangle {
    id: view

    readonly property alias screen: screen
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool split: screen.isSplitLayout(windowWidth)
    readonly property int padX: screen.pagePaddingX(windowWidth)
    readonly property int padY: screen.pagePaddingY(windowWidth)
    // _pulseController: 0.8 to 1.2 and back, 1400 ms each way; scales the green dots.
    property real pulse: 1

    objectName: "loginScreenView"
    color: AppleTvTheme.darkTheme.pageBackground
    focus: true

    Keys.onEscapePressed: screen.dismiss()

    LoginScreen {
        id: screen

        // Hands its result to the opener through PageNavigator when it finishes.
        isPage: true
    }

    Component.onCompleted: {
        screen.open();
        // The page under this one may still hold the keyboard.
        Qt.callLater(() => view.forceActiveFocus());
    }
    Component.onDestruction: screen.close()

    // Runs only while the dots can be seen.
    SequentialAnimation on pulse  {
        running: view.visible && screen.isOpen && !screen.isAuthenticated && view.Window.window !== null && view.Window.window.visibility !== Window.Minimized && view.Window.window.visibility !== Window.Hidden
        loops: Animation.Infinite

        NumberAnimation {
            from: 0.8
            to: 1.2
            duration: 1400
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            from: 1.2
            to: 0.8
            duration: 1400
            easing.type: Easing.InOutQuad
        }
    }

    // A faint blue glow, brightest up and right of the centre. Drawn once.
    Item {
        anchors.fill: parent

        RadialGradient {
            anchors.fill: parent
            cached: true
            horizontalOffset: width * 0.16
            verticalOffset: -height * 0.2
            horizontalRadius: Math.max(width, height) * 0.7
            verticalRadius: horizontalRadius

            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: AppleTvTheme.darkTheme.panels.backdropGlow
                }
                GradientStop {
                    position: 1
                    color: "transparent"
                }
            }
        }
    }

    // _buildAppleTvTopBar
    Item {
        id: topBar

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: view.padX
            rightMargin: view.padX
            topMargin: view.padY
        }
        height: 40
        z: 1

        ZentuLogo {
            anchors.verticalCenter: parent.verticalCenter
            size: 28
            withWordmark: true
        }
        LoginIconButton {
            objectName: "loginCloseButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            diameter: 40
            filled: true
            icon: "x"
            accessibleName: qsTr("Cerrar")
            onActivated: screen.dismiss()
        }
    }

    ZentuFlickable {
        id: scroller

        objectName: "loginScroller"
        anchors {
            left: parent.left
            right: parent.right
            top: topBar.bottom
            bottom: parent.bottom
        }
        contentWidth: width
        contentHeight: Math.max(height, content.height + 2 * view.padY)

        // Centred, at most 1100 wide.
        Item {
            id: content

            x: (scroller.width - width) / 2
            y: Math.max(view.padY, (scroller.height - height) / 2)
            width: Math.min(scroller.width - 2 * view.padX, screen.maxContentWidth())
            height: body.item ? body.item.implicitHeight : 0

            Loader {
                id: body

                width: parent.width
                sourceComponent: screen.isAuthenticated ? successLayout : view.split ? splitLayout : stackedLayout
            }
        }
    }

    Component {
        id: successLayout

        LoginSuccessView {
            screen: view.screen
        }
    }

    // _buildAppleTvSplitLayout: the words and the selector on the left, the panel on the right.
    Component {
        id: splitLayout

        Item {
            objectName: "loginSplitLayout"
            implicitHeight: Math.max(leftColumn.implicitHeight, panel.implicitHeight)

            readonly property real columnUnit: (width - 56) / 11

            Column {
                id: leftColumn

                width: parent.columnUnit * 5
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0

                Text {
                    width: parent.width
                    text: qsTr("Inicia sesión con tu\ndispositivo")
                    color: AppleTvTheme.darkTheme.ink.primary
                    font.pixelSize: 40
                    font.weight: Font.ExtraBold
                    font.letterSpacing: -0.6
                    lineHeight: 1.05
                    wrapMode: Text.Wrap
                }
                Item {
                    width: 1
                    height: 14
                }
                Text {
                    width: parent.width
                    text: qsTr("Usa Telegram en tu teléfono o ingresa tus credenciales de acceso para desbloquear el reproductor y todo el catálogo de ZENTU.")
                    color: AppleTvTheme.darkTheme.secondaryText
                    font.pixelSize: 16
                    lineHeight: 1.2
                    wrapMode: Text.Wrap
                }
                Item {
                    width: 1
                    height: 28
                }
                LoginMethodSelector {
                    width: parent.width
                    selectedIndex: screen.selectedMethod
                    onSelected: index => screen.selectMethod(index)
                }
                Item {
                    width: 1
                    height: 28
                }
                LoginGuidance {
                    width: parent.width
                    steps: screen.guidanceSteps
                }
                Item {
                    width: 1
                    height: 28
                }
                LoginAccountLine {
                    text: screen.accountLine
                }
            }
            LoginMethodPanel {
                id: panel

                x: parent.columnUnit * 5 + 56
                width: parent.columnUnit * 6
                height: implicitHeight
                anchors.verticalCenter: parent.verticalCenter
                screen: view.screen
                windowWidth: view.windowWidth
                pulse: view.pulse
            }
        }
    }

    // _buildAppleTvMobileLayout: one centred column.
    Component {
        id: stackedLayout

        Item {
            objectName: "loginStackedLayout"
            implicitHeight: column.implicitHeight

            Column {
                id: column

                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 560)
                spacing: 22

                Column {
                    width: parent.width
                    spacing: 10

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Inicia sesión con tu dispositivo")
                        color: AppleTvTheme.darkTheme.ink.primary
                        font.pixelSize: 26
                        font.weight: Font.ExtraBold
                        wrapMode: Text.Wrap
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Selecciona tu método preferido para desbloquear el catálogo.")
                        color: AppleTvTheme.darkTheme.secondaryText
                        font.pixelSize: 15
                        wrapMode: Text.Wrap
                    }
                }
                LoginMethodSelector {
                    width: parent.width
                    selectedIndex: screen.selectedMethod
                    onSelected: index => screen.selectMethod(index)
                }
                LoginMethodPanel {
                    width: parent.width
                    height: implicitHeight
                    screen: view.screen
                    windowWidth: view.windowWidth
                    pulse: view.pulse
                }
                LoginGuidance {
                    width: parent.width
                    steps: screen.guidanceSteps
                }
                LoginAccountLine {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: screen.accountLine
                }
            }
        }
    }
}
