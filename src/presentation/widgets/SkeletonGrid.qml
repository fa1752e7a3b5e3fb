import QtQuick
import Zentu

// The outline of a grid of poster cards, with the pages' side padding and the grid's
// columns for the width it has.
AppleTvShimmer {
    id: root

    property int count: 16
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property int padding: Breakpoints.sidePadding(windowWidth)
    readonly property real availableWidth: Math.max(0, width - 2 * padding)
    readonly property int columns: Breakpoints.skeletonGridColumns(availableWidth)
    readonly property real cellWidth: availableWidth / columns

    implicitHeight: grid.y + grid.height + padding

    Grid {
        id: grid

        x: root.padding
        y: root.padding
        columns: root.columns

        Repeater {
            model: root.count

            Item {
                width: root.cellWidth
                height: root.cellWidth * 1.5

                SkeletonCard {
                    anchors.fill: parent
                    anchors.margins: 5
                    width: root.cellWidth - 10
                    cardHeight: root.cellWidth * 1.5 - 10
                }
            }
        }
    }
}
