import QtQuick
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Zentu

// The poster body shared by both card variants: poster, sheen and scrim, type and season
// badges, the play glyph while highlighted, title and metadata line, and the frame.
Item {
    id: body

    property var item
    property bool highlighted: false

    readonly property real cw: width > 0 ? width : CardMetrics.kDefaultWidth
    readonly property int sizeClass: CardMetrics.sizeClass(cw)
    readonly property bool regular: sizeClass === CardMetrics.Regular
    readonly property real radius: [AppleTvTheme.darkTheme.radii.tinyCard, AppleTvTheme.darkTheme.radii.smallCard, AppleTvTheme.darkTheme.radii.compactCard, AppleTvTheme.darkTheme.radii.card][sizeClass]
    readonly property real inset: [6, 7, 8, 10][sizeClass]
    readonly property real badgeText: [8, 8.5, 9, 10][sizeClass]
    readonly property string type: item ? item.type : "movie"
    readonly property string seasonBadge: item ? CardMetrics.seasonBadge(type, item.seasonsTotal, sizeClass) : ""
    readonly property string metadataLead: item ? CardMetrics.metadataLead(type, item.seasonsTotal, item.temporada, sizeClass) : ""
    readonly property string posterUrl: item ? item.imageUrl : ""

    // Glow while highlighted, a dark shadow otherwise.
    RectangularGlow {
        anchors.fill: parent
        glowRadius: body.highlighted ? (body.regular ? 18 : 12) : 10
        spread: 0.1
        cornerRadius: body.radius + glowRadius
        color: body.highlighted ? AppleTvTheme.darkTheme.accents.glow : AppleTvTheme.darkTheme.veils.shadow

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
        visible: body.highlighted
        glowRadius: body.regular ? 6 : 4
        spread: 0.2
        cornerRadius: body.radius + glowRadius
        color: AppleTvTheme.darkTheme.fills.innerGlow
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
                source: RoundedMasks.maskUrl(width, height, body.radius, Screen.devicePixelRatio)
            }
        }

        Rectangle {
            anchors.fill: parent
            color: AppleTvTheme.darkTheme.surfaces.card
        }

        Loader {
            anchors.fill: parent
            active: body.posterUrl !== ""

            sourceComponent: ZentuNetworkImage {
                imageUrl: body.posterUrl
                memCacheWidth: 360
                memCacheHeight: 540

                placeholder: Component {
                    SkeletonCard {
                        width: body.cw
                        cardHeight: body.height
                        radius: 0
                    }
                }
            }
        }
        SvgIcon {
            anchors.centerIn: parent
            visible: body.posterUrl === ""
            name: "film"
            size: Math.max(20, body.cw * 0.22)
            color: AppleTvTheme.darkTheme.ink.secondary
        }

        // Sheen along the top, scrim rising from the bottom.
        Rectangle {
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
            }
            height: parent.height * 0.35

            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: body.highlighted ? AppleTvTheme.darkTheme.fills.sheenHighlighted : AppleTvTheme.darkTheme.fills.sheen
                }
                GradientStop {
                    position: 1
                    color: AppleTvTheme.darkTheme.fills.clear
                }
            }
        }
        Rectangle {
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
            height: parent.height * 0.55

            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: AppleTvTheme.darkTheme.veils.clear
                }
                GradientStop {
                    position: 1
                    color: AppleTvTheme.darkTheme.veils.posterScrim
                }
            }
        }

        // Type badge.
        Rectangle {
            x: body.inset
            y: body.inset
            width: typeText.implicitWidth + 2 * body.inset * 0.8
            height: typeText.implicitHeight + body.inset * 0.6
            radius: height / 2
            color: AppleTvTheme.darkTheme.veils.badge
            border.color: AppleTvTheme.darkTheme.lines.badge
            border.width: 1

            Text {
                id: typeText

                anchors.centerIn: parent
                text: body.type.toUpperCase()
                color: AppleTvTheme.darkTheme.ink.primary
                font.pixelSize: body.badgeText
                font.weight: Font.Bold
                font.letterSpacing: 0.6
            }
        }
        // Season badge.
        Rectangle {
            objectName: "seasonBadge"
            visible: body.seasonBadge !== ""
            anchors {
                right: parent.right
                top: parent.top
                margins: body.inset
            }
            width: seasonText.implicitWidth + 2 * body.inset * 0.8
            height: seasonText.implicitHeight + body.inset * 0.6
            radius: height / 2
            color: AppleTvTheme.darkTheme.accents.seasonBadge

            Text {
                id: seasonText

                anchors.centerIn: parent
                text: body.seasonBadge
                color: AppleTvTheme.darkTheme.ink.primary
                font.pixelSize: body.badgeText
                font.weight: Font.Bold
            }
        }

        // Play glyph while highlighted.
        Rectangle {
            anchors.centerIn: parent
            width: [30, 34, 40, 48][body.sizeClass]
            height: width
            radius: width / 2
            color: AppleTvTheme.darkTheme.fills.glyph
            border.color: AppleTvTheme.darkTheme.lines.glyph
            border.width: 1
            opacity: body.highlighted ? 1 : 0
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

        // Title and metadata.
        Column {
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                margins: body.inset
            }
            spacing: 3

            Text {
                objectName: "cardTitle"
                width: parent.width
                text: body.item ? body.item.title : ""
                color: AppleTvTheme.darkTheme.ink.primary
                font.pixelSize: [10, 11, 12, 14][body.sizeClass]
                font.weight: Font.Bold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Item {
                width: parent.width
                height: meta.implicitHeight * meta.scale

                Row {
                    id: meta

                    objectName: "metadataLine"
                    spacing: 6
                    transformOrigin: Item.TopLeft
                    scale: implicitWidth > parent.width && implicitWidth > 0 ? parent.width / implicitWidth : 1

                    Text {
                        objectName: "metadataLead"
                        visible: text !== ""
                        text: body.metadataLead
                        color: AppleTvTheme.darkTheme.ink.accent
                        font.pixelSize: [9, 9.5, 10, 11][body.sizeClass]
                        font.weight: Font.DemiBold
                    }
                    Text {
                        visible: text !== ""
                        text: body.item ? body.item.year : ""
                        color: AppleTvTheme.darkTheme.ink.secondary
                        font.pixelSize: [9, 9.5, 10, 11][body.sizeClass]
                    }
                    Row {
                        visible: body.item ? body.item.rating !== "" : false
                        spacing: 2

                        SvgIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "star"
                            size: [9, 9.5, 10, 11][body.sizeClass]
                            color: AppleTvTheme.darkTheme.ink.rating
                        }
                        Text {
                            text: body.item ? body.item.rating : ""
                            color: AppleTvTheme.darkTheme.ink.primary
                            font.pixelSize: [9, 9.5, 10, 11][body.sizeClass]
                            font.weight: Font.Bold
                        }
                    }
                }
            }
        }
    }

    // Frame.
    Rectangle {
        anchors.fill: parent
        radius: body.radius
        color: "transparent"
        border.width: body.highlighted ? 2 : 1
        border.color: body.highlighted ? AppleTvTheme.darkTheme.lines.selected : AppleTvTheme.darkTheme.lines.frame

        Behavior on border.width  {
            NumberAnimation {
                duration: AppleTvTheme.darkTheme.motion.highlight
            }
        }
    }
}
