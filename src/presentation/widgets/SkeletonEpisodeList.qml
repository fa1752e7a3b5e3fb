import QtQuick
import Zentu

// The outline of a series' season selector and episode list.
AppleTvShimmer {
    id: root

    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: root.width
        spacing: 18

        Row {
            spacing: 10

            Repeater {
                model: 3

                Rectangle {
                    width: index === 0 ? 120 : 96
                    height: 36
                    radius: 18
                    color: index === 0 ? AppleTvTheme.darkTheme.skeleton.selected : AppleTvTheme.darkTheme.skeleton.subtitle
                }
            }
        }

        Rectangle {
            width: 180
            height: 18
            radius: 9
            color: AppleTvTheme.darkTheme.skeleton.shape
        }

        Repeater {
            model: 4

            Rectangle {
                width: column.width
                height: 96
                radius: 14
                color: AppleTvTheme.darkTheme.skeleton.row

                Rectangle {
                    id: thumb

                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 136
                    height: 76
                    radius: 10
                    color: AppleTvTheme.darkTheme.skeleton.block
                }
                Column {
                    anchors {
                        left: thumb.right
                        leftMargin: 16
                        verticalCenter: parent.verticalCenter
                    }
                    spacing: 10

                    Rectangle {
                        width: Math.min(260, column.width * 0.4)
                        height: 14
                        radius: 7
                        color: AppleTvTheme.darkTheme.skeleton.title
                    }
                    Rectangle {
                        width: Math.min(160, column.width * 0.25)
                        height: 10
                        radius: 5
                        color: AppleTvTheme.darkTheme.skeleton.subtitle
                    }
                }
            }
        }
    }
}
