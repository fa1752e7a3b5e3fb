import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// Frosted glass: a blurred copy of what lies behind this item (in `backdrop`), tinted,
// clipped to a rounded shape. Put it inside a bar or button, under its content.
Item {
    id: glass

    // The item whose pixels lie behind the glass (usually the page's content).
    property Item backdrop
    property real radius: 0
    property real blurRadius: 32
    property color tint: AppleTvTheme.darkTheme.glass.tint
    property color borderColor: AppleTvTheme.darkTheme.lines.glass
    property real borderWidth: 1

    ShaderEffectSource {
        id: behind

        anchors.fill: parent
        visible: false
        sourceItem: glass.backdrop
        live: true
        recursive: false
        // Our rectangle, in the backdrop's coordinates. A binding would not see the glass
        // or its ancestors move (mapToItem tracks none of their positions), so it is taken
        // again before every frame.
        sourceRect: glass._backdropRect()
    }

    function _backdropRect() {
        return glass.backdrop ? glass.mapToItem(glass.backdrop, 0, 0, glass.width, glass.height) : Qt.rect(0, 0, 0, 0);
    }

    Connections {
        target: glass.Window.window
        enabled: glass.visible && glass.backdrop !== null

        // Setting an equal rectangle is a no-op for the effect source.
        function onAfterAnimating() {
            behind.sourceRect = glass._backdropRect();
        }
    }

    FastBlur {
        id: blurred

        anchors.fill: parent
        source: behind
        radius: glass.blurRadius
        visible: false
    }

    Rectangle {
        id: shape

        anchors.fill: parent
        radius: glass.radius
        visible: false
    }

    OpacityMask {
        anchors.fill: parent
        source: blurred
        maskSource: shape
        visible: glass.backdrop !== null
    }

    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        color: glass.tint
        border.color: glass.borderColor
        border.width: glass.borderWidth
    }
}
