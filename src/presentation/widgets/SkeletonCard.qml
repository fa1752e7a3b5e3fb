import QtQuick
import Zentu

// The outline of one poster card: a dark rounded box with a faint border and sheen, and
// two bars near the bottom for the title and a second line. No shimmer of its own.
Rectangle {
    id: card

    // Height defaults to 1.5 × width (a 2:3 poster).
    property real cardHeight: -1

    width: 160
    height: cardHeight > 0 ? cardHeight : width * 1.5
    radius: AppleTvTheme.darkTheme.radii.button
    color: AppleTvTheme.darkTheme.surfaces.skeletonCard
    border.color: AppleTvTheme.darkTheme.lines.faint
    border.width: 1

    Rectangle {
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            margins: 1
        }
        height: parent.height * 0.3
        radius: card.radius

        gradient: Gradient {
            GradientStop {
                position: 0
                color: AppleTvTheme.darkTheme.fills.sheen
            }
            GradientStop {
                position: 1
                color: AppleTvTheme.darkTheme.fills.clear
            }
        }
    }

    Column {
        anchors {
            left: parent.left
            bottom: parent.bottom
            leftMargin: Math.max(6, card.width * 0.08)
            bottomMargin: Math.max(8, card.width * 0.09)
        }
        spacing: Math.max(4, card.width * 0.04)

        Rectangle {
            width: card.width * 0.75
            height: Math.max(6, card.width * 0.07)
            radius: height / 2
            color: AppleTvTheme.darkTheme.skeleton.title
        }
        Rectangle {
            width: card.width * 0.45
            height: Math.max(5, card.width * 0.055)
            radius: height / 2
            color: AppleTvTheme.darkTheme.skeleton.subtitle
        }
    }
}
