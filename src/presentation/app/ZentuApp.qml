import QtQuick
import QtQuick.Controls.Basic
import Zentu

// The application root: the one window, its theme and the stack of pages over the home
// page. Every page sits in an AppWindowFrame. The window options are applied from C++
// before the window is first shown (see AppStartup), so it starts hidden.
ApplicationWindow {
    id: root

    readonly property var theme: AppleTvTheme.darkTheme
    readonly property int themeAnimationDuration: AppleTvTheme.animationDuration

    title: "ZENTU"
    visible: false
    color: "transparent"
    flags: Qt.Window | Qt.FramelessWindowHint
    font.family: theme.fontFamily
    font.pixelSize: 14
    palette.window: theme.pageBackground
    palette.windowText: theme.ink.primary
    palette.base: theme.surface
    palette.text: theme.ink.primary
    palette.button: theme.primary
    palette.buttonText: theme.ink.primary
    palette.highlight: theme.primary

    Component {
        id: frameComponent
        AppWindowFrame {
        }
    }

    StackView {
        id: pages
        objectName: "pageStack"
        anchors.fill: parent
        focus: true
        // The home page is pushed from a component so that the stack owns it.
        Component.onCompleted: push(frameComponent, {
                "pageUrl": PageNavigator.pageUrl("HomeScreenView")
            }, StackView.Immediate)

        // Pages slide in from the right and back out, as on a TV.
        pushEnter: Transition {
            NumberAnimation {
                property: "x"
                from: pages.width * 0.08
                to: 0
                duration: root.theme.motion.pageSlideIn
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: root.theme.motion.pageFade
            }
        }
        pushExit: Transition {
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: root.theme.motion.pageFade
            }
        }
        popEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: root.theme.motion.pageFade
            }
        }
        popExit: Transition {
            NumberAnimation {
                property: "x"
                from: 0
                to: pages.width * 0.08
                duration: root.theme.motion.pageSlideOut
                easing.type: Easing.InCubic
            }
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: root.theme.motion.pageFade
            }
        }
    }

    Connections {
        target: PageNavigator
        function onPushRequested(pageId, url, properties) {
            pages.push(frameComponent, {
                    "pageId": pageId,
                    "pageUrl": url,
                    "pageProperties": properties
                });
        }
        function onPopRequested(pageId) {
            if (pages.depth > 1)
                pages.pop();
        }
    }

    WindowResizeBorders {
        anchors.fill: parent
        enabled: !WindowFrameController.isFullScreenNotifier
    }
}
