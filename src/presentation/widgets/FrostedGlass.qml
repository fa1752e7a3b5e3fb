import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// Frosted glass: a blurred copy of what lies behind this item (in `backdrop`), tinted,
// clipped to a rounded shape. Put it inside a bar or button, under its content.
// `backdrop` is either a GlassBackdrop that several panes share (the page is blurred once
// for all of them), or the item behind, which this pane then captures and blurs itself.
Item {
    id: glass

    // A GlassBackdrop, or the item whose pixels lie behind the glass.
    property Item backdrop
    property real radius: 0
    property real blurRadius: 32
    property color tint: AppleTvTheme.darkTheme.glass.tint
    property color borderColor: AppleTvTheme.darkTheme.lines.glass
    property real borderWidth: 1

    readonly property bool _shared: backdrop !== null && backdrop.isGlassBackdrop === true
    readonly property bool _own: backdrop !== null && !_shared
    // Where this pane lies in the backdrop's coordinates.
    property rect _backdropRect: Qt.rect(0, 0, 0, 0)

    function _takeBackdropRect() {
        const rect = glass.backdrop ? glass.mapToItem(glass.backdrop, 0, 0, glass.width, glass.height) : Qt.rect(0, 0, 0, 0);
        // An equal rectangle changes nothing on screen; assigning it would still notify.
        if (rect.x !== _backdropRect.x || rect.y !== _backdropRect.y || rect.width !== _backdropRect.width || rect.height !== _backdropRect.height)
            _backdropRect = rect;
    }

    Component.onCompleted: _takeBackdropRect()
    onWidthChanged: _takeBackdropRect()
    onHeightChanged: _takeBackdropRect()
    onBackdropChanged: _takeBackdropRect()

    // A binding would not see the glass or its ancestors move (mapToItem tracks none of their
    // positions), so the rectangle is taken again after every frame's animations. Frames only
    // come when something changes, so at rest this costs nothing.
    Connections {
        target: glass.Window.window
        enabled: glass.visible && glass.backdrop !== null

        function onAfterAnimating() {
            glass._takeBackdropRect();
        }
    }

    Rectangle {
        id: shape

        anchors.fill: parent
        radius: glass.radius
        visible: false
    }

    // Shared: this pane's part of the page's blurred copy, cut to the shape.
    Item {
        anchors.fill: parent
        visible: glass._shared
        layer.enabled: visible
        layer.effect: OpacityMask {
            maskSource: shape
        }

        ShaderEffect {
            property variant source: glass._shared ? glass.backdrop.texture : null

            x: -glass._backdropRect.x
            y: -glass._backdropRect.y
            width: glass._shared ? glass.backdrop.width : 0
            height: glass._shared ? glass.backdrop.height : 0
            visible: source !== null
        }
    }

    // Own: the rectangle behind, captured and blurred for this pane alone.
    Loader {
        anchors.fill: parent
        active: glass._own
        sourceComponent: Item {
            ShaderEffectSource {
                id: behind

                anchors.fill: parent
                visible: false
                sourceItem: glass.backdrop
                live: true
                recursive: false
                sourceRect: glass._backdropRect
            }

            FastBlur {
                id: blurred

                anchors.fill: parent
                source: behind
                radius: glass.blurRadius
                visible: false
            }

            OpacityMask {
                anchors.fill: parent
                source: blurred
                maskSource: shape
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        color: glass.tint
        border.color: glass.borderColor
        border.width: glass.borderWidth
    }
}
