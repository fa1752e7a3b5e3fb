import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// The method selector: a translucent bar of three equal segments; a white pill slides to
// the chosen one over 200 ms. Tab reaches each segment, Enter or Space chooses it, and the
// arrow keys move the choice.
Item {
    id: selector

    property int selectedIndex: 0
    readonly property var segments: [{
            "label": qsTr("Código QR"),
            "icon": "qr-code"
        }, {
            "label": qsTr("Código TV"),
            "icon": "tv"
        }, {
            "label": qsTr("Token Directo"),
            "icon": "key-round"
        }]
    readonly property real segmentWidth: (width - 8) / segments.length

    signal selected(int index)

    objectName: "loginMethodSelector"
    implicitHeight: 50

    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTr("Método de inicio de sesión")

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: AppleTvTheme.darkTheme.panels.tile
        border.color: AppleTvTheme.darkTheme.panels.selectorEdge
    }

    // _buildSegmentPill
    Item {
        id: pill

        x: 4 + selector.selectedIndex * selector.segmentWidth
        y: 4
        width: selector.segmentWidth
        height: selector.height - 8

        Behavior on x  {
            NumberAnimation {
                duration: 200
                easing.type: Easing.OutCubic
            }
        }

        RectangularGlow {
            anchors.fill: parent
            glowRadius: 8
            spread: 0.1
            color: AppleTvTheme.darkTheme.panels.pillShadow
            cornerRadius: height / 2 + glowRadius
            cached: true
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: AppleTvTheme.darkTheme.ink.primary
        }
    }

    Row {
        x: 4
        y: 4

        Repeater {
            model: selector.segments

            Item {
                id: segment

                required property var modelData
                required property int index
                readonly property bool isSelected: index === selector.selectedIndex

                objectName: "loginMethod" + index
                width: selector.segmentWidth
                height: selector.height - 8
                activeFocusOnTab: true

                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: isSelected
                Accessible.onPressAction: selector.selected(index)

                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        event.accepted = true;
                        selector.selected(index);
                    } else if (event.key === Qt.Key_Left && index > 0) {
                        event.accepted = true;
                        selector.selected(index - 1);
                        segment.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
                    } else if (event.key === Qt.Key_Right && index < selector.segments.length - 1) {
                        event.accepted = true;
                        selector.selected(index + 1);
                        segment.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
                    }
                }

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: "transparent"
                    border.color: AppleTvTheme.darkTheme.accentLight
                    border.width: 2
                    visible: segment.activeFocus
                }

                Row {
                    id: label

                    anchors.centerIn: parent
                    spacing: 6

                    SvgIcon {
                        id: glyph

                        anchors.verticalCenter: parent.verticalCenter
                        name: segment.modelData.icon
                        size: 16
                        color: segment.isSelected ? AppleTvTheme.darkTheme.ink.onLight : AppleTvTheme.darkTheme.secondaryText
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, segment.width - 24 - glyph.width - label.spacing)
                        text: segment.modelData.label
                        color: segment.isSelected ? AppleTvTheme.darkTheme.ink.onLight : AppleTvTheme.darkTheme.secondaryText
                        font.pixelSize: 14
                        font.weight: segment.isSelected ? Font.Bold : Font.Medium
                        elide: Text.ElideRight
                        maximumLineCount: 1

                        Behavior on color  {
                            ColorAnimation {
                                duration: 200
                            }
                        }
                    }
                }

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: selector.selected(segment.index)
                }
            }
        }
    }
}
