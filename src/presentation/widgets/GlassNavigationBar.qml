import QtQuick
import Zentu

// The home screen's floating top bar: the frosted tab selector in the middle (wide windows
// only) and, on the right, search and either sign-in or the account's avatar. Stateless:
// it draws the tab it is given and reports taps.
Item {
    id: bar

    property int selectedIndex: 0
    // UserProfile of the signed-in account; undefined or null for a guest.
    property var user
    property bool isCompact: false
    // What lies behind the bar, blurred into its glass.
    property Item backdrop

    signal tabSelected(int index)
    signal search
    signal profile
    signal login

    readonly property bool signedIn: user !== undefined && user !== null
    readonly property int sideInset: isCompact ? 16 : 24

    implicitHeight: 72
    height: 72

    // Tab selector. Kept clear of the right-hand buttons on both sides so it stays centred;
    // on a narrow window it scrolls rather than overflowing.
    Item {
        id: selector

        objectName: "navTabSelector"
        visible: !bar.isCompact
        anchors.centerIn: parent
        readonly property real room: Math.max(0, bar.width - 2 * (actions.width + bar.sideInset + 16))
        width: Math.min(tabRow.implicitWidth + 12, room)
        height: 50

        FrostedGlass {
            anchors.fill: parent
            backdrop: bar.backdrop
            radius: height / 2
            tint: AppleTvTheme.darkTheme.glass.bar
            borderColor: AppleTvTheme.darkTheme.lines.bar
        }

        Flickable {
            id: tabScroller

            anchors.fill: parent
            anchors.margins: 6
            clip: true
            contentWidth: tabRow.implicitWidth
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width

            Row {
                id: tabRow

                height: parent.height
                spacing: 4

                Repeater {
                    model: NavigationTabs.tabs

                    NavTabChip {
                        required property var modelData
                        required property int index

                        objectName: "navTab" + index
                        height: tabRow.height
                        label: modelData.label
                        icon: modelData.icon
                        selected: index === bar.selectedIndex
                        onTapped: bar.tabSelected(index)
                    }
                }
            }
        }
    }

    Row {
        id: actions

        anchors {
            right: parent.right
            rightMargin: bar.sideInset
            verticalCenter: parent.verticalCenter
        }
        spacing: 10

        NavGlassButton {
            objectName: "navSearch"
            anchors.verticalCenter: parent.verticalCenter
            icon: "search"
            accessibleName: qsTr("Buscar")
            backdrop: bar.backdrop
            onTapped: bar.search()
        }

        // _buildLoginButton: a circle when compact, a pill with its text otherwise.
        NavGlassButton {
            objectName: "navLogin"
            anchors.verticalCenter: parent.verticalCenter
            visible: !bar.signedIn
            icon: "qr-code"
            label: bar.isCompact ? "" : qsTr("Iniciar Sesión")
            accessibleName: qsTr("Iniciar Sesión")
            backdrop: bar.backdrop
            onTapped: bar.login()
        }

        // _buildUserButton.
        NavUserButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.signedIn
            user: bar.user
            isCompact: bar.isCompact
            backdrop: bar.backdrop
            onTapped: bar.profile()
        }
    }
}
