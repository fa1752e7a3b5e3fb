import QtQuick
import Zentu

// The controls over the video: a shade darkening the top and bottom, the top bar and the
// bottom bar (only the bottom bar when the page is short). Fades with `shown` and takes no
// pointer or keyboard while hidden.
FocusScope {
    id: overlay

    property PlayerScreen screen
    property Item backdrop
    property bool shown: true

    readonly property bool isShort: PlayerOverlayLayout.isShort(height)
    readonly property bool compact: PlayerOverlayLayout.isCompact(width)
    readonly property real padding: compact || isShort ? PlayerTheme.overlayCompactPadding : PlayerTheme.overlayPadding

    // The room the bottom bar takes at the page's foot (subtitles rise above it).
    readonly property real bottomReserve: height - bottomBar.y + padding / 2

    objectName: "playerOverlay"
    opacity: shown ? 1 : 0
    // Visible as soon as it is called for: a click that comes with the pointer belongs to
    // the control under it, not to the fade's first frame.
    visible: shown || opacity > 0
    enabled: shown

    // The controls stay up while the pointer rests on one of the bars.
    readonly property bool pointerOverBars: topBarHover.hovered || bottomBarHover.hovered

    onPointerOverBarsChanged: screen.setPointerOverControls(pointerOverBars)

    Behavior on opacity  {
        NumberAnimation {
            duration: PlayerTheme.fadeDuration
        }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: PlayerTheme.overlayTop
            }
            GradientStop {
                position: PlayerTheme.overlayClearStop
                color: "transparent"
            }
            GradientStop {
                position: 1
                color: PlayerTheme.overlayBottom
            }
        }
    }

    // Taps that no control takes fall through to the page (show/hide, double-tap).
    PlayerTopBar {
        objectName: "playerTopBar"
        visible: !overlay.isShort
        x: overlay.padding
        y: overlay.padding
        width: overlay.width - 2 * overlay.padding
        screen: overlay.screen
        backdrop: overlay.backdrop
        compact: overlay.compact

        HoverHandler {
            id: topBarHover
        }
    }

    PlayerBottomBar {
        id: bottomBar

        objectName: "playerBottomBar"
        x: overlay.padding
        width: overlay.width - 2 * overlay.padding
        y: overlay.height - height - (overlay.isShort ? overlay.padding / 2 : overlay.padding)
        height: implicitHeight
        pageWidth: overlay.width
        pageHeight: overlay.height
        screen: overlay.screen
        backdrop: overlay.backdrop

        HoverHandler {
            id: bottomBarHover
        }
    }
}
