import QtQuick
import Zentu

// The outline of the linked-devices list: three rows with an icon tile, two text bars and
// a button at the right.
AppleTvShimmer {
    id: root

    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: root.width
        spacing: 12

        Repeater {
            model: 3

            Rectangle {
                width: column.width
                height: 76
                radius: 16
                color: AppleTvTheme.darkTheme.skeleton.row

                Rectangle {
                    id: tile

                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48
                    height: 48
                    radius: 12
                    color: AppleTvTheme.darkTheme.skeleton.shape
                }
                Column {
                    anchors {
                        left: tile.right
                        leftMargin: 14
                        verticalCenter: parent.verticalCenter
                    }
                    spacing: 9

                    Rectangle {
                        width: Math.min(200, column.width * 0.35)
                        height: 13
                        radius: 6.5
                        color: AppleTvTheme.darkTheme.skeleton.title
                    }
                    Rectangle {
                        width: Math.min(130, column.width * 0.22)
                        height: 10
                        radius: 5
                        color: AppleTvTheme.darkTheme.skeleton.subtitle
                    }
                }
                Rectangle {
                    anchors {
                        right: parent.right
                        rightMargin: 14
                        verticalCenter: parent.verticalCenter
                    }
                    width: 96
                    height: 34
                    radius: 17
                    color: AppleTvTheme.darkTheme.skeleton.block
                }
            }
        }
    }
}
