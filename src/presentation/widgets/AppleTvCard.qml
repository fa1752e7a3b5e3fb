import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// The poster card of one title. It grows and glows while the pointer rests on it or while
// it has keyboard focus, shrinks while pressed, and reports taps (and Enter, Space or
// Select) through tapped(). With a rank it is the top-ten variant beside its numeral.
FocusScope {
    id: card

    // A MediaItem.
    property var item
    // Absent (≤ 0): the card fills what its parent gives it (160 wide when nothing).
    property real cardWidth: -1
    property real cardHeight: -1
    // Absent (0): the standard card.
    property int rank: 0

    readonly property bool ranked: rank > 0
    readonly property real w: cardWidth > 0 ? cardWidth : CardMetrics.kDefaultWidth
    readonly property real h: cardHeight > 0 ? cardHeight : 1.5 * w
    readonly property int numeralExtra: CardMetrics.rankExtraWidth(w)
    // One flag for pointer and keyboard focus.
    readonly property bool _isHighlighted: pointer.hovered || card.activeFocus
    readonly property bool _isPressed: tap.pressed

    signal tapped

    implicitWidth: ranked ? w + numeralExtra : w
    implicitHeight: h
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: card.item ? card.item.title : ""
    Accessible.focusable: true
    Accessible.onPressAction: card.tapped()

    Keys.onPressed: event => {
        const activate = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space || event.key === Qt.Key_Select;
        if (!activate)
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

    // The rank numeral, under the card body, reaching below the bottom edge.
    Item {
        id: numeral

        visible: card.ranked
        x: 0
        width: card.numeralExtra + card.w * 0.35
        height: numeralText.height
        y: card.height - numeralText.height + CardMetrics.rankNumeralOffset(card.w)

        Text {
            id: numeralText

            visible: false
            text: card.rank
            font.pixelSize: CardMetrics.rankNumeralSize(card.w)
            font.weight: Font.Black
            font.letterSpacing: CardMetrics.rankLetterSpacing(card.w)
            lineHeight: 0.9
        }
        LinearGradient {
            id: numeralFill

            width: numeralText.width
            height: numeralText.height
            source: numeralText
            visible: false
            start: Qt.point(0, 0)
            end: Qt.point(0, height)

            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: AppleTvTheme.darkTheme.ink.rankTop
                }
                GradientStop {
                    position: 0.55
                    color: AppleTvTheme.darkTheme.ink.rankMiddle
                }
                GradientStop {
                    position: 1
                    color: AppleTvTheme.darkTheme.ink.rankBottom
                }
            }
        }
        DropShadow {
            width: numeralText.width
            height: numeralText.height
            source: numeralFill
            radius: 10
            samples: 21
            verticalOffset: 2
            color: AppleTvTheme.darkTheme.veils.button
        }
    }

    CardBody {
        id: body

        objectName: "cardBody"
        anchors.right: parent.right
        width: card.ranked ? card.w : card.width
        height: card.height
        item: card.item
        highlighted: card._isHighlighted
        scale: card._isPressed ? 0.94 : (card._isHighlighted ? 1.06 : 1.0)
        z: 1

        Behavior on scale  {
            NumberAnimation {
                duration: card._isPressed ? AppleTvTheme.darkTheme.motion.press : AppleTvTheme.darkTheme.motion.highlight
                easing.type: Easing.OutCubic
            }
        }
    }
}
