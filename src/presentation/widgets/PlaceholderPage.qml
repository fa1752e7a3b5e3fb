import QtQuick
import Zentu

// A page whose screen is not built yet: it names what it will be, shows what it was opened
// with, and goes back (Escape, or the "Volver" button) handing `result` to its opener.
Rectangle {
    id: page

    property string icon: "film"
    property string heading
    property string description
    // Extra lines (e.g. the title it was opened for).
    property var details: []
    property var result: undefined

    color: AppleTvTheme.darkTheme.pageBackground
    focus: true
    Keys.onEscapePressed: PageNavigator.pop(page.result)
    // The page under it may still hold the keyboard (the card that opened this one); the
    // page is in the window only once its loader has placed it.
    Component.onCompleted: Qt.callLater(() => page.forceActiveFocus())

    Rectangle {
        id: backButton

        objectName: "placeholderBack"
        x: 24
        y: 20
        width: backRow.implicitWidth + 28
        height: 38
        radius: 19
        color: backMouse.containsMouse ? AppleTvTheme.darkTheme.fills.button : AppleTvTheme.darkTheme.fills.control
        border.color: AppleTvTheme.darkTheme.lines.badge

        Behavior on color  {
            ColorAnimation {
                duration: AppleTvTheme.darkTheme.motion.hover
            }
        }

        Row {
            id: backRow

            anchors.centerIn: parent
            spacing: 6

            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron-left"
                size: 18
                color: AppleTvTheme.darkTheme.ink.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Volver")
                color: AppleTvTheme.darkTheme.ink.primary
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }
        MouseArea {
            id: backMouse

            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: PageNavigator.pop(page.result)
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 14

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 84
            height: 84
            radius: 42
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: AppleTvTheme.darkTheme.gradients.accentStart
                }
                GradientStop {
                    position: 1
                    color: AppleTvTheme.darkTheme.gradients.accentEnd
                }
            }
            SvgIcon {
                anchors.centerIn: parent
                name: page.icon
                size: 38
                color: AppleTvTheme.darkTheme.ink.primary
            }
        }
        Text {
            objectName: "placeholderHeading"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.heading
            color: AppleTvTheme.darkTheme.ink.primary
            font.pixelSize: 28
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
        }
        Repeater {
            model: page.details
            Text {
                required property string modelData

                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                color: AppleTvTheme.darkTheme.ink.accent
                font.pixelSize: 16
                font.weight: Font.DemiBold
                wrapMode: Text.WordWrap
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.description
            color: AppleTvTheme.darkTheme.ink.secondary
            font.pixelSize: 15
            lineHeight: 1.2
            wrapMode: Text.WordWrap
        }
    }
}
