import QtQuick

// The outline of an activation code: four boxes, a dash, four boxes.
AppleTvShimmer {
    id: root

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    component CodeBox: Rectangle {
        width: 38
        height: 52
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.12)
    }

    Row {
        id: row

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        Repeater {
            model: 4
            CodeBox {
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 4
            radius: 2
            color: Qt.rgba(1, 1, 1, 0.16)
        }
        Repeater {
            model: 4
            CodeBox {
            }
        }
    }
}
