import QtQuick
import Zentu

// The catalogue's kids notice: a light-blue strip saying that only animated, children's
// titles are shown.
Rectangle {
    id: strip

    property string text
    readonly property var theme: AppleTvTheme.darkTheme

    implicitHeight: Math.max(44, line.implicitHeight + 22)
    radius: 14
    color: theme.browsing.kidsStrip
    border.color: theme.browsing.kidsStripBorder
    border.width: 1

    Accessible.role: Accessible.StaticText
    Accessible.name: strip.text

    SvgIcon {
        id: sparkles

        anchors {
            left: parent.left
            leftMargin: 14
            verticalCenter: parent.verticalCenter
        }
        name: "sparkles"
        size: 20
        color: strip.theme.accentLight
    }
    Text {
        id: line

        anchors {
            left: sparkles.right
            leftMargin: 10
            right: parent.right
            rightMargin: 14
            verticalCenter: parent.verticalCenter
        }
        text: strip.text
        color: strip.theme.accentLight
        font.pixelSize: 14
        font.weight: Font.DemiBold
        wrapMode: Text.WordWrap
    }
}
