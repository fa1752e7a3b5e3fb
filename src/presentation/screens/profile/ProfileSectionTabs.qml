import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// The row of section tabs: equal widths, each an icon and "label (count)". The selected tab
// is blue with a glow. Tab reaches each tab; Left and Right choose the neighbour.
Rectangle {
    id: bar

    // Maps with "index", "icon" and "text" (ProfileScreen.tabs).
    property var tabs: []
    property int selectedIndex: 0
    readonly property var account: AppleTvTheme.darkTheme.account
    readonly property real tabWidth: tabs.length > 0 ? (width - 12 - (tabs.length - 1) * 4) / tabs.length : 0

    signal selected(int index)

    function focusTab(position) {
        const tab = repeater.itemAt(Math.max(0, Math.min(tabs.length - 1, position)));
        if (tab) {
            tab.forceActiveFocus(Qt.TabFocusReason);
            bar.selected(tab.index);
        }
    }

    objectName: "sectionTabs"
    implicitHeight: 52
    radius: height / 2
    color: account.panel
    border.color: account.panelBorder
    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTr("Secciones")

    Row {
        x: 6
        y: 6
        spacing: 4

        Repeater {
            id: repeater

            model: bar.tabs

            Item {
                id: tab

                required property var modelData
                required property int index
                readonly property bool isSelected: modelData.index === bar.selectedIndex

                objectName: "sectionTab" + modelData.index
                width: bar.tabWidth
                height: bar.height - 12
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.text
                Accessible.selected: isSelected
                Accessible.onPressAction: bar.selected(modelData.index)
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
                        event.accepted = true;
                        bar.focusTab(tab.index + (event.key === Qt.Key_Left ? -1 : 1));
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space || event.key === Qt.Key_Select) {
                        event.accepted = true;
                        bar.selected(modelData.index);
                    }
                }

                RectangularGlow {
                    anchors.fill: fill
                    glowRadius: 8
                    spread: 0.1
                    cornerRadius: fill.radius + glowRadius
                    color: bar.account.accentGlow
                    opacity: tab.isSelected ? 0.8 : 0
                    visible: opacity > 0

                    Behavior on opacity  {
                        NumberAnimation {
                            duration: bar.account.tabSelectMs
                        }
                    }
                }
                Rectangle {
                    id: fill

                    anchors.fill: parent
                    radius: height / 2
                    color: tab.isSelected ? AppleTvTheme.darkTheme.primary : mouse.containsMouse ? bar.account.control : "transparent"

                    Behavior on color  {
                        ColorAnimation {
                            duration: bar.account.tabSelectMs
                        }
                    }
                }
                Row {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 16)
                    spacing: 7

                    SvgIcon {
                        id: tabIcon

                        anchors.verticalCenter: parent.verticalCenter
                        name: tab.modelData.icon
                        size: 17
                        color: label.color
                    }
                    Text {
                        id: label

                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, tab.width - 16 - tabIcon.width - 7)
                        text: tab.modelData.text
                        elide: Text.ElideRight
                        color: tab.isSelected ? AppleTvTheme.darkTheme.onBackground : AppleTvTheme.darkTheme.secondaryText
                        font.pixelSize: AppleTvTheme.darkTheme.bodyMedium.size
                        font.weight: tab.isSelected ? Font.Bold : Font.DemiBold

                        Behavior on color  {
                            ColorAnimation {
                                duration: bar.account.tabSelectMs
                            }
                        }
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -2
                    radius: height / 2
                    color: "transparent"
                    border.color: bar.account.focusRing
                    border.width: 2
                    visible: tab.activeFocus
                }
                MouseArea {
                    id: mouse

                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.selected(tab.modelData.index)
                }
            }
        }
    }
}
