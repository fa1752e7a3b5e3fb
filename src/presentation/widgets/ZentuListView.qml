import QtQuick
import Zentu

// A ListView with the app's scroll behaviour: any pointer drags it, no scrollbar.
ListView {
    interactive: AppleTvScrollBehavior.dragWithAnyPointer
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true
}
