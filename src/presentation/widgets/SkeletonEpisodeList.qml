import QtQuick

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
                    color: index === 0 ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(1, 1, 1, 0.1)
                }
            }
        }

        Rectangle {
            width: 180
            height: 18
            radius: 9
            color: Qt.rgba(1, 1, 1, 0.14)
        }

        Repeater {
            model: 4

            Rectangle {
                width: column.width
                height: 96
                radius: 14
                color: Qt.rgba(1, 1, 1, 0.05)

                Rectangle {
                    id: thumb

                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 136
                    height: 76
                    radius: 10
                    color: Qt.rgba(1, 1, 1, 0.12)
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
                        color: Qt.rgba(1, 1, 1, 0.16)
                    }
                    Rectangle {
                        width: Math.min(160, column.width * 0.25)
                        height: 10
                        radius: 5
                        color: Qt.rgba(1, 1, 1, 0.1)
                    }
                }
            }
        }
    }
}
