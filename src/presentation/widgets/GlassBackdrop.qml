import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// One blurred copy of a page for every pane of frosted glass floating over it. The page is
// captured at a quarter of its resolution and blurred once in each frame in which something
// on it changed, and not at all while it holds still; each pane then shows its own part of
// that copy. Give it the page as `source`, lay it over the page (same place and size) as a
// sibling of the bars, and pass it to the bars as their `backdrop`.
Item {
    id: backdrop

    // The page behind the glass. Nothing that shows this copy may be inside it.
    property Item source
    property real blurRadius: 32
    // Of the page's resolution. A blur this wide hides the difference.
    property real resolution: 0.25

    // Tells FrostedGlass that this is a shared copy, not a page to capture.
    readonly property bool isGlassBackdrop: true
    // The blurred copy, as a texture the size of this item (a texture provider).
    readonly property alias texture: blurredCopy

    ShaderEffectSource {
        id: capture

        visible: false
        width: backdrop.width
        height: backdrop.height
        sourceItem: backdrop.source
        textureSize: Qt.size(Math.max(1, Math.ceil(backdrop.width * backdrop.resolution)), Math.max(1, Math.ceil(backdrop.height * backdrop.resolution)))
        live: true
        recursive: false
        smooth: true
    }

    FastBlur {
        id: blurred

        visible: false
        width: capture.textureSize.width
        height: capture.textureSize.height
        source: capture
        radius: backdrop.blurRadius * backdrop.resolution
    }

    ShaderEffectSource {
        id: blurredCopy

        visible: false
        width: blurred.width
        height: blurred.height
        sourceItem: blurred
        live: true
        smooth: true
    }
}
