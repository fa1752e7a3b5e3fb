import QtQuick
import Zentu

// A Flickable with the app's scroll behaviour: any pointer drags it, no scrollbar.
Flickable {
    interactive: AppleTvScrollBehavior.dragWithAnyPointer
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true
}
