import QtQuick
import Zentu

// The title's artwork behind the loading, sign-in and error views, darkened so their text
// reads; black when there is none.
Item {
    id: backdrop

    property string imageUrl

    Rectangle {
        anchors.fill: parent
        color: AppleTvTheme.darkTheme.pageBackground
    }
    ZentuNetworkImage {
        objectName: "playerArtwork"
        anchors.fill: parent
        visible: backdrop.imageUrl !== ""
        imageUrl: backdrop.imageUrl
        alignment: Qt.AlignCenter
        memCacheWidth: 1280
        placeholder: Item {
        }
        errorView: Item {
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: PlayerTheme.scrimTop
            }
            GradientStop {
                position: 1
                color: PlayerTheme.scrimBottom
            }
        }
    }
}
