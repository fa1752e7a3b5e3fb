import QtQuick
import Zentu

// The home view when the catalogue could not be loaded: what happened and a way to try
// again.
Item {
    id: failed

    property string message

    signal retry

    objectName: "homeFailedView"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 18

        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "wifi-off"
            size: 56
            color: "#8E8E93"
        }
        Text {
            objectName: "errorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: failed.message
            color: "white"
            font.pixelSize: 18
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
        }
        Rectangle {
            id: retryButton

            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: retryRow.implicitWidth + 40
            height: 44
            radius: 22
            color: retryMouse.pressed ? "#0062CC" : retryMouse.containsMouse ? "#1A88FF" : "#007AFF"
            scale: retryMouse.pressed ? 0.96 : 1

            Behavior on color  {
                ColorAnimation {
                    duration: 140
                }
            }
            Behavior on scale  {
                NumberAnimation {
                    duration: 80
                    easing.type: Easing.OutCubic
                }
            }

            Row {
                id: retryRow

                anchors.centerIn: parent
                spacing: 8

                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "refresh-cw"
                    size: 18
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Reintentar"
                    color: "white"
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
            }
            MouseArea {
                id: retryMouse

                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: failed.retry()
            }
        }
    }
}
