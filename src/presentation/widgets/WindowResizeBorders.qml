import QtQuick
import Zentu

// Invisible borders along the edges and corners of the frameless window that resize it
// through the window system, which also keeps it above its minimum size.
Item {
    id: borders

    readonly property int thickness: 6
    readonly property int corner: 12

    WindowHost {
        id: host
        window: borders.Window.window
    }

    component Edge: MouseArea {
        property int edges
        enabled: borders.enabled && !host.maximized
        hoverEnabled: true
        onPressed: host.startResize(edges)
    }

    Edge {
        edges: Qt.LeftEdge
        cursorShape: Qt.SizeHorCursor
        anchors {
            left: parent.left
            top: parent.top
            bottom: parent.bottom
            topMargin: borders.corner
            bottomMargin: borders.corner
        }
        width: borders.thickness
    }
    Edge {
        edges: Qt.RightEdge
        cursorShape: Qt.SizeHorCursor
        anchors {
            right: parent.right
            top: parent.top
            bottom: parent.bottom
            topMargin: borders.corner
            bottomMargin: borders.corner
        }
        width: borders.thickness
    }
    Edge {
        edges: Qt.TopEdge
        cursorShape: Qt.SizeVerCursor
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: borders.corner
            rightMargin: borders.corner
        }
        height: 3
    }
    Edge {
        edges: Qt.BottomEdge
        cursorShape: Qt.SizeVerCursor
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            leftMargin: borders.corner
            rightMargin: borders.corner
        }
        height: borders.thickness
    }
    Edge {
        edges: Qt.TopEdge | Qt.LeftEdge
        cursorShape: Qt.SizeFDiagCursor
        anchors {
            left: parent.left
            top: parent.top
        }
        width: borders.corner
        height: 3
    }
    Edge {
        edges: Qt.TopEdge | Qt.RightEdge
        cursorShape: Qt.SizeBDiagCursor
        anchors {
            right: parent.right
            top: parent.top
        }
        width: borders.corner
        height: 3
    }
    Edge {
        edges: Qt.BottomEdge | Qt.LeftEdge
        cursorShape: Qt.SizeBDiagCursor
        anchors {
            left: parent.left
            bottom: parent.bottom
        }
        width: borders.corner
        height: borders.corner
    }
    Edge {
        edges: Qt.BottomEdge | Qt.RightEdge
        cursorShape: Qt.SizeFDiagCursor
        anchors {
            right: parent.right
            bottom: parent.bottom
        }
        width: borders.corner
        height: borders.corner
    }
}
