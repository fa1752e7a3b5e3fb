import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// One wide 16:9 card of the continue-watching row: still, title, episode title or time left
// and progress. Grows and glows while highlighted (pointer or keyboard focus); only then
// does it offer the close button, which reports removeRequested() and never tapped().
FocusScope {
    id: card

    // A WatchHistoryItem.
    property var entry
    property real cardWidth: 250
    property real cardHeight: ContinueWatchingMetrics.cardHeight(cardWidth)
    property string remainingText

    signal tapped
    signal removeRequested

    readonly property bool compact: ContinueWatchingMetrics.isCompactCard(cardWidth)
    readonly property real radius: compact ? 10 : 14
    readonly property real inset: compact ? 8 : 10
    readonly property string stillUrl: entry ? (entry.bannerUrl !== "" ? entry.bannerUrl : entry.imageUrl) : ""
    readonly property string subtitle: entry && entry.episodeTitle !== "" ? entry.episodeTitle : remainingText
    // One flag for pointer and keyboard focus.
    readonly property bool _isHighlighted: pointer.hovered || card.activeFocus
    readonly property bool _isPressed: tap.pressed

    implicitWidth: cardWidth
    implicitHeight: cardHeight
    activeFocusOnTab: true

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            card.tapped();
    }

    HoverHandler {
        id: pointer

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap

        onTapped: card.tapped()
    }

    Item {
        id: body

        anchors.fill: parent
        scale: card._isPressed ? 0.94 : (card._isHighlighted ? 1.05 : 1.0)

        Behavior on scale  {
            NumberAnimation {
                duration: card._isPressed ? 80 : 220
                easing.type: Easing.OutCubic
            }
        }

        // Light-blue glow while highlighted, a dark shadow otherwise; the white one on top.
        RectangularGlow {
            anchors.fill: parent
            glowRadius: card._isHighlighted ? 16 : 10
            spread: 0.1
            cornerRadius: card.radius + glowRadius
            color: card._isHighlighted ? Qt.rgba(100 / 255, 210 / 255, 1, 0.4) : Qt.rgba(0, 0, 0, 0.6)

            Behavior on glowRadius  {
                NumberAnimation {
                    duration: 220
                }
            }
            Behavior on color  {
                ColorAnimation {
                    duration: 220
                }
            }
        }
        RectangularGlow {
            anchors.fill: parent
            visible: card._isHighlighted
            glowRadius: 5
            spread: 0.2
            cornerRadius: card.radius + glowRadius
            color: Qt.rgba(1, 1, 1, 0.3)
        }

        Item {
            id: content

            anchors.fill: parent
            layer.enabled: true

            layer.effect: OpacityMask {
                maskSource: Rectangle {
                    width: content.width
                    height: content.height
                    radius: card.radius
                }
            }

            Rectangle {
                anchors.fill: parent
                color: "#0E0E10"
            }
            Loader {
                anchors.fill: parent
                active: card.stillUrl !== ""

                sourceComponent: ZentuNetworkImage {
                    imageUrl: card.stillUrl
                    memCacheWidth: 500
                    memCacheHeight: 281
                }
            }
            SvgIcon {
                anchors.centerIn: parent
                visible: card.stillUrl === ""
                name: "film"
                size: card.height * 0.28
                color: "#8E8E93"
            }

            // Sheen along the top, scrim rising from the bottom.
            Rectangle {
                width: parent.width
                height: parent.height * 0.4

                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Qt.rgba(1, 1, 1, card._isHighlighted ? 0.16 : 0.06)
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(1, 1, 1, 0)
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.height * 0.7

                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Qt.rgba(0, 0, 0, 0)
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(0, 0, 0, 0.9)
                    }
                }
            }

            ContinueWatchingCardOverlay {
                anchors.fill: parent
                card: card
            }
        }

        // Frame.
        Rectangle {
            anchors.fill: parent
            radius: card.radius
            color: "transparent"
            border.width: card._isHighlighted ? 2 : 1
            border.color: card._isHighlighted ? "white" : Qt.rgba(1, 1, 1, 0.08)

            Behavior on border.width  {
                NumberAnimation {
                    duration: 220
                }
            }
        }

        // Close button: only while highlighted. A MouseArea takes the press for itself, so
        // the card's tap handler never sees it and the entry is not resumed.
        Rectangle {
            objectName: "continueRemove"
            anchors {
                top: parent.top
                right: parent.right
                margins: card.inset - 2
            }
            width: card.compact ? 24 : 28
            height: width
            radius: width / 2
            color: closeHover.hovered ? Qt.rgba(0.25, 0.25, 0.28, 0.95) : Qt.rgba(0, 0, 0, 0.7)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.25)
            opacity: card._isHighlighted ? 1 : 0
            visible: opacity > 0
            z: 2

            Behavior on opacity  {
                NumberAnimation {
                    duration: 160
                }
            }

            SvgIcon {
                anchors.centerIn: parent
                name: "x"
                size: parent.width * 0.55
                color: "white"
            }
            HoverHandler {
                id: closeHover

                cursorShape: Qt.PointingHandCursor
            }
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                enabled: card._isHighlighted
                onClicked: card.removeRequested()
            }
        }
    }
}
