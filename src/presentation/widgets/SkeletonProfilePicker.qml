import QtQuick
import Zentu

// The outline of the row of profile tiles.
AppleTvShimmer {
    id: root

    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool small: windowWidth < 600
    readonly property real tile: small ? 86 : 110
    readonly property real bar: small ? 70 : 88

    implicitHeight: row.implicitHeight

    Row {
        id: row

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: root.small ? 18 : 28

        Repeater {
            model: 3

            Column {
                spacing: 12

                Rectangle {
                    width: root.tile
                    height: root.tile
                    radius: root.tile * 0.22
                    color: AppleTvTheme.darkTheme.skeleton.block
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: root.bar
                    height: 12
                    radius: 6
                    color: AppleTvTheme.darkTheme.skeleton.shape
                }
            }
        }
    }
}
