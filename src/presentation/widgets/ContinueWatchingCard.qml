import QtQuick
import QtQuick.Window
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
    readonly property real radius: compact ? AppleTvTheme.darkTheme.radii.smallCard : AppleTvTheme.darkTheme.radii.card
    readonly property real inset: compact ? 8 : 10
    readonly property string stillUrl: entry ? (entry.bannerUrl !== "" ? entry.bannerUrl : entry.imageUrl) : ""
    readonly property string subtitle: entry && entry.episodeTitle !== "" ? entry.episodeTitle : remainingText
    // One flag for pointer and keyboard focus.
    readonly property bool _isHighlighted: pointer.hovered || card.activeFocus
    readonly property bool _isPressed: tap.pressed

    implicitWidth: cardWidth
    implicitHeight: cardHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: card.entry ? card.entry.title + (card.subtitle !== "" ? ", " + card.subtitle : "") : ""
    Accessible.focusable: true
    Accessible.onPressAction: card.tapped()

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
                duration: card._isPressed ? AppleTvTheme.darkTheme.motion.press : AppleTvTheme.darkTheme.motion.highlight
                easing.type: Easing.OutCubic
            }
        }

        // Light-blue glow while highlighted, a dark shadow otherwise; the white one on top.
        RectangularGlow {
            anchors.fill: parent
            glowRadius: card._isHighlighted ? 16 : 10
            spread: 0.1
            cornerRadius: card.radius + glowRadius
            color: card._isHighlighted ? AppleTvTheme.darkTheme.accents.lightGlow : AppleTvTheme.darkTheme.veils.shadow

            Behavior on glowRadius  {
                NumberAnimation {
                    duration: AppleTvTheme.darkTheme.motion.highlight
                }
            }
            Behavior on color  {
                ColorAnimation {
                    duration: AppleTvTheme.darkTheme.motion.highlight
                }
            }
        }
        RectangularGlow {
            anchors.fill: parent
            visible: card._isHighlighted
            glowRadius: 5
            spread: 0.2
            cornerRadius: card.radius + glowRadius
            color: AppleTvTheme.darkTheme.fills.wideInnerGlow
        }

        Item {
            id: content

            anchors.fill: parent
            layer.enabled: true

            layer.effect: OpacityMask {
                // One mask picture shared by every card of this size.
                maskSource: Image {
                    width: content.width
                    height: content.height
                    // Its size given, the mask effect samples the picture itself rather than
                    // drawing it into a layer of its own.
                    sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio), Math.ceil(height * Screen.devicePixelRatio))
                    source: RoundedMasks.maskUrl(width, height, card.radius, Screen.devicePixelRatio)
                }
            }

            Rectangle {
                anchors.fill: parent
                color: AppleTvTheme.darkTheme.surfaces.card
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
                color: AppleTvTheme.darkTheme.ink.secondary
            }

            // Sheen along the top, scrim rising from the bottom.
            Rectangle {
                width: parent.width
                height: parent.height * 0.4

                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: card._isHighlighted ? AppleTvTheme.darkTheme.fills.sheenHighlighted : AppleTvTheme.darkTheme.fills.wideSheen
                    }
                    GradientStop {
                        position: 1
                        color: AppleTvTheme.darkTheme.fills.clear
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
                        color: AppleTvTheme.darkTheme.veils.clear
                    }
                    GradientStop {
                        position: 1
                        color: AppleTvTheme.darkTheme.veils.stillScrim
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
            border.color: card._isHighlighted ? AppleTvTheme.darkTheme.lines.selected : AppleTvTheme.darkTheme.lines.frame

            Behavior on border.width  {
                NumberAnimation {
                    duration: AppleTvTheme.darkTheme.motion.highlight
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
            color: closeHover.hovered ? AppleTvTheme.darkTheme.fills.closeHover : AppleTvTheme.darkTheme.veils.button
            border.width: 1
            border.color: AppleTvTheme.darkTheme.lines.closeButton
            opacity: card._isHighlighted ? 1 : 0
            visible: opacity > 0
            z: 2

            Behavior on opacity  {
                NumberAnimation {
                    duration: AppleTvTheme.darkTheme.motion.reveal
                }
            }

            SvgIcon {
                anchors.centerIn: parent
                name: "x"
                size: parent.width * 0.55
                color: AppleTvTheme.darkTheme.ink.primary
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
