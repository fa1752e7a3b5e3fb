import QtQuick
import Zentu

// The outline of an activation code: four boxes, a dash, four boxes.
AppleTvShimmer {
    id: root

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    component CodeBox: Rectangle {
        width: 38
        height: 52
        radius: 10
        color: AppleTvTheme.darkTheme.skeleton.block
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
            color: AppleTvTheme.darkTheme.skeleton.title
        }
        Repeater {
            model: 4
            CodeBox {
            }
        }
    }
}
