import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// One entry of a title's list of episodes or parts: the thumbnail (or a film-strip icon),
// darkened, with a play badge; the duration above the title; a chevron. Compact below 460
// wide. Pointer, Enter, Space and screen readers activate it through activated().
Rectangle {
    id: card

    property string title
    property string duration
    property string thumbnail

    readonly property var theme: AppleTvTheme.darkTheme
    readonly property bool compact: DetailLayout.isCompactCard(width)
    readonly property bool highlighted: hover.hovered || activeFocus
    readonly property int padding: compact ? 10 : 12

    signal activated

    implicitHeight: Math.max(thumb.height, texts.implicitHeight) + 2 * padding
    radius: theme.cardRadius
    color: highlighted ? theme.glassFill : theme.cardColor
    border.width: 1
    border.color: theme.glassBorder
    scale: tap.pressed ? 0.98 : 1
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: duration !== "" ? title + ", " + duration : title
    Accessible.onPressAction: card.activated()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            card.activated();
    }

    Behavior on color  {
        ColorAnimation {
            duration: AppleTvTheme.animationDuration
        }
    }
    Behavior on scale  {
        NumberAnimation {
            duration: AppleTvTheme.animationDuration / 2
        }
    }

    Item {
        id: thumb

        x: card.padding
        anchors.verticalCenter: parent.verticalCenter
        width: DetailLayout.thumbnailWidth(card.compact)
        height: DetailLayout.thumbnailHeight(card.compact)
        layer.enabled: true

        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: thumb.width
                height: thumb.height
                radius: 10
            }
        }

        Rectangle {
            anchors.fill: parent
            color: card.theme.surface
        }
        Loader {
            anchors.fill: parent
            active: card.thumbnail !== ""

            sourceComponent: ZentuNetworkImage {
                objectName: "episodeThumbnail"
                imageUrl: card.thumbnail
                memCacheWidth: 320
                memCacheHeight: 180
            }
        }
        SvgIcon {
            anchors.centerIn: parent
            visible: card.thumbnail === ""
            name: "film"
            size: card.compact ? 22 : 28
            color: card.theme.secondaryText
        }
        // Darkened under the badge.
        Rectangle {
            anchors.fill: parent
            color: card.theme.pageBackground
            opacity: card.highlighted ? 0.2 : 0.38
        }
        Rectangle {
            anchors.centerIn: parent
            width: DetailLayout.playBadgeSize(card.compact)
            height: width
            radius: width / 2
            color: card.highlighted ? card.theme.primary : card.theme.glassFillHover
            border.width: 1
            border.color: card.theme.glassBorder

            SvgIcon {
                anchors.centerIn: parent
                // The triangle's weight sits left of its box.
                anchors.horizontalCenterOffset: 1
                name: "play"
                size: parent.width * 0.45
                color: card.theme.onSurface
            }
        }
    }

    Column {
        id: texts

        anchors {
            left: thumb.right
            leftMargin: card.compact ? 12 : 16
            right: chevron.left
            rightMargin: 10
            verticalCenter: parent.verticalCenter
        }
        spacing: 4

        Text {
            objectName: "episodeDuration"
            visible: card.duration !== ""
            text: card.duration
            color: card.theme.primary
            font.pixelSize: card.theme.bodySmall.size
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "episodeTitle"
            width: parent.width
            text: card.title
            color: card.theme.onSurface
            font.pixelSize: card.compact ? card.theme.bodyMedium.size : card.theme.bodyLarge.size
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    SvgIcon {
        id: chevron

        anchors {
            right: parent.right
            rightMargin: card.padding
            verticalCenter: parent.verticalCenter
        }
        name: "chevron-right"
        size: 20
        color: card.highlighted ? card.theme.onSurface : card.theme.secondaryText
    }

    FocusRing {
        target: card
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap

        onTapped: card.activated()
    }
}
