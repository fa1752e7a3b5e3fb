import QtQuick
import Zentu

// The outline of the account page: avatar, name, a line with a pill, the tab strip and two
// rows of cards, centred and at most 820 wide.
AppleTvShimmer {
    id: root

    readonly property real contentWidth: Math.min(820, width - 32)
    readonly property int columns: contentWidth >= 600 ? 4 : 3

    implicitHeight: column.implicitHeight

    Column {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        width: root.contentWidth
        spacing: 16

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            radius: 48
            color: AppleTvTheme.darkTheme.skeleton.shape
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 180
            height: 20
            radius: 10
            color: AppleTvTheme.darkTheme.skeleton.title
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10

            Rectangle {
                width: 120
                height: 12
                radius: 6
                color: AppleTvTheme.darkTheme.skeleton.subtitle
            }
            Rectangle {
                width: 60
                height: 20
                radius: 10
                anchors.verticalCenter: parent.verticalCenter
                color: AppleTvTheme.darkTheme.skeleton.shape
            }
        }
        Row {
            width: column.width
            spacing: 6

            Repeater {
                model: 4

                Rectangle {
                    width: (column.width - 18) / 4
                    height: 38
                    radius: 19
                    color: index === 0 ? AppleTvTheme.darkTheme.skeleton.selected : AppleTvTheme.darkTheme.skeleton.tab
                }
            }
        }
        Grid {
            columns: root.columns
            spacing: 12

            Repeater {
                model: root.columns * 2

                SkeletonCard {
                    width: (column.width - (root.columns - 1) * 12) / root.columns
                }
            }
        }
    }
}
