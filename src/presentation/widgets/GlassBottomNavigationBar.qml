import QtQuick
import Zentu

// The tab selector of narrow windows: a frosted strip along the bottom edge, the four tabs
// sharing its width. Stateless like the top bar.
Item {
    id: bar

    property int selectedIndex: 0
    // What lies behind the strip, blurred into its glass.
    property Item backdrop
    // Room kept clear for whatever the system draws at the bottom edge.
    property real bottomInset: 0

    signal tabSelected(int index)

    implicitHeight: 60 + bottomInset
    height: implicitHeight

    FrostedGlass {
        anchors.fill: parent
        backdrop: bar.backdrop
        tint: AppleTvTheme.darkTheme.glass.bottomBar
        borderColor: "transparent"
    }
    // A hairline along the top edge, where the glass meets the page.
    Rectangle {
        width: parent.width
        height: 1
        color: AppleTvTheme.darkTheme.lines.bar
    }

    Row {
        id: tabs

        width: parent.width
        height: 60

        Repeater {
            model: NavigationTabs.tabs

            BottomNavTab {
                required property var modelData
                required property int index

                objectName: "bottomTab" + index
                width: tabs.width / NavigationTabs.tabs.length
                height: tabs.height
                label: modelData.label
                icon: modelData.icon
                selected: index === bar.selectedIndex
                onTapped: bar.tabSelected(index)
            }
        }
    }
}
