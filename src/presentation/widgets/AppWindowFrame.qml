import QtQuick
import Zentu

// The frame around one page: our title bar above the page, or the page alone while the
// app is in full screen. A frame without a page is an empty box.
Rectangle {
    id: frame

    property int pageId: 0
    property url pageUrl
    property var pageProperties: ({})
    readonly property bool fullScreen: WindowFrameController.isFullScreenNotifier
    readonly property Item page: pageLoader.item

    color: AppleTvTheme.darkTheme.pageBackground
    // The stack gives the keyboard to the frame on top (also when a page above it closes):
    // it belongs to the page inside.
    onActiveFocusChanged: if (activeFocus)
        pageLoader.forceActiveFocus()
    Behavior on color  {
        ColorAnimation {
            duration: AppleTvTheme.animationDuration
        }
    }

    Loader {
        id: titleBarLoader
        objectName: "titleBarLoader"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        // The bar is destroyed in full screen and made anew afterwards, so it reads the
        // window's maximised state again when it comes back.
        active: !frame.fullScreen
        sourceComponent: WindowTitleBar {
        }
    }

    Loader {
        id: pageLoader
        objectName: "pageLoader"
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            top: titleBarLoader.active ? titleBarLoader.bottom : parent.top
        }
        focus: true
        Component.onCompleted: {
            if (frame.pageUrl.toString() !== "")
                setSource(frame.pageUrl, frame.pageProperties);
        }
    }
}
