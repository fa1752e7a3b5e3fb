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
            color: AppleTvTheme.darkTheme.ink.secondary
        }
        Text {
            objectName: "errorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: failed.message
            color: AppleTvTheme.darkTheme.ink.primary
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
            color: retryMouse.pressed ? AppleTvTheme.darkTheme.accents.pressed : retryMouse.containsMouse ? AppleTvTheme.darkTheme.accents.hover : AppleTvTheme.darkTheme.primary
            scale: retryMouse.pressed ? 0.96 : 1
            border.color: AppleTvTheme.darkTheme.lines.accentFocus
            border.width: activeFocus ? 2 : 0
            activeFocusOnTab: true

            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Reintentar")
            Accessible.onPressAction: failed.retry()
            Keys.onPressed: event => {
                if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
                    return;
                event.accepted = true;
                if (!event.isAutoRepeat)
                    failed.retry();
            }

            Behavior on color  {
                ColorAnimation {
                    duration: AppleTvTheme.darkTheme.motion.hover
                }
            }
            Behavior on scale  {
                NumberAnimation {
                    duration: AppleTvTheme.darkTheme.motion.press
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
                    color: AppleTvTheme.darkTheme.ink.primary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Reintentar")
                    color: AppleTvTheme.darkTheme.ink.primary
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
