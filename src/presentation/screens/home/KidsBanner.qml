import QtQuick
import Zentu

// Shown at the top of the home view while a kids profile is active.
Item {
    id: banner

    property bool narrow: false

    signal changeProfile

    // Clear of the floating top bar above it.
    implicitHeight: panel.height + 72 + 8

    Rectangle {
        id: panel

        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            leftMargin: banner.narrow ? 16 : 24
            rightMargin: banner.narrow ? 16 : 24
        }
        height: Math.max(64, content.implicitHeight + 28)
        radius: AppleTvTheme.darkTheme.radii.banner
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: AppleTvTheme.darkTheme.gradients.kidsStart
            }
            GradientStop {
                position: 1
                color: AppleTvTheme.darkTheme.gradients.kidsEnd
            }
        }

        Row {
            id: content

            anchors {
                left: parent.left
                right: parent.right
                verticalCenter: parent.verticalCenter
                leftMargin: 18
                rightMargin: 14
            }
            spacing: 14

            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "sparkles"
                size: 26
                color: AppleTvTheme.darkTheme.ink.primary
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: content.width - 26 - changeButton.width - 2 * content.spacing
                spacing: 3

                Text {
                    width: parent.width
                    text: qsTr("Modo Niños Activo")
                    color: AppleTvTheme.darkTheme.ink.primary
                    font.pixelSize: banner.narrow ? 15 : 17
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: qsTr("Filtro seguro: visualizando únicamente contenido infantil, animación y anime.")
                    color: AppleTvTheme.darkTheme.ink.onBanner
                    font.pixelSize: banner.narrow ? 12 : 13
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                id: changeButton

                objectName: "kidsChangeProfile"
                anchors.verticalCenter: parent.verticalCenter
                width: changeLabel.implicitWidth + 28
                height: 32
                radius: 16
                color: changeMouse.containsMouse ? AppleTvTheme.darkTheme.fills.kidsButtonHover : AppleTvTheme.darkTheme.fills.light

                Text {
                    id: changeLabel

                    anchors.centerIn: parent
                    text: qsTr("Cambiar")
                    color: AppleTvTheme.darkTheme.ink.onKidsButton
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }
                MouseArea {
                    id: changeMouse

                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: banner.changeProfile()
                }
            }
        }
    }
}
