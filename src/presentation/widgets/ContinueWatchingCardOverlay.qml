import QtQuick
import Zentu

// What a continue-watching card draws over its still: type badge, play glyph while
// highlighted, title with episode title or time left, and the progress bar.
Item {
    id: overlay

    // The ContinueWatchingCard this belongs to.
    property Item card

    readonly property bool compact: card.compact
    readonly property bool highlighted: card._isHighlighted
    readonly property real progress: card.entry ? Math.max(0, Math.min(1, card.entry.progress)) : 0
    readonly property real barHeight: compact ? 3 : 4

    // Type badge.
    Rectangle {
        x: overlay.card.inset
        y: overlay.card.inset
        width: typeText.implicitWidth + (overlay.compact ? 12 : 14)
        height: typeText.implicitHeight + (overlay.compact ? 5 : 6)
        radius: height / 2
        color: AppleTvTheme.darkTheme.veils.badge
        border.color: AppleTvTheme.darkTheme.lines.badge
        border.width: 1

        Text {
            id: typeText

            anchors.centerIn: parent
            text: overlay.card.entry ? overlay.card.entry.type.toUpperCase() : ""
            color: AppleTvTheme.darkTheme.ink.primary
            font.pixelSize: overlay.compact ? 8.5 : 9.5
            font.weight: Font.Bold
            font.letterSpacing: 0.6
        }
    }

    // Play glyph while highlighted.
    Rectangle {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -overlay.height * 0.06
        width: overlay.compact ? 36 : 44
        height: width
        radius: width / 2
        color: AppleTvTheme.darkTheme.fills.glyph
        border.color: AppleTvTheme.darkTheme.lines.wideGlyph
        border.width: 1
        opacity: overlay.highlighted ? 1 : 0
        visible: opacity > 0

        Behavior on opacity  {
            NumberAnimation {
                duration: AppleTvTheme.darkTheme.motion.highlight
            }
        }

        SvgIcon {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: 1
            name: "play"
            size: parent.width * 0.42
            color: AppleTvTheme.darkTheme.ink.primary
        }
    }

    // Title, then the episode title or the time left.
    Column {
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            leftMargin: overlay.card.inset + 2
            rightMargin: overlay.card.inset + 2
            bottomMargin: overlay.barHeight + (overlay.compact ? 7 : 9)
        }
        spacing: 2

        Text {
            objectName: "continueTitle"
            width: parent.width
            text: overlay.card.entry ? overlay.card.entry.title : ""
            color: AppleTvTheme.darkTheme.ink.primary
            font.pixelSize: overlay.compact ? 13 : 15
            font.weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "continueSubtitle"
            width: parent.width
            visible: text !== ""
            text: overlay.card.subtitle
            color: AppleTvTheme.darkTheme.ink.accent
            font.pixelSize: overlay.compact ? 11 : 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    // Progress along the bottom edge.
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: overlay.barHeight
        color: AppleTvTheme.darkTheme.fills.track

        Rectangle {
            objectName: "continueProgress"
            height: parent.height
            width: overlay.progress * parent.width
            visible: width > 0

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
        }
    }
}
