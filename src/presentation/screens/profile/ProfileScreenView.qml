import QtQuick
import Zentu

// "Mi Perfil": a bar with the way back and the title over a column (at most 820 wide) of
// the account header, the section tabs and the chosen tab; the placeholder while the page
// first loads; the confirmation dialogs and the toast over everything. Its logic is
// ProfileScreen.
// Keyboard: Tab and the arrows go from control to control (Left and Right choose a tab in
// the tab row; Up and Down go a row at a time in the poster grid); Enter activates; Escape
// closes a dialog, then the page.
Rectangle {
    id: view

    readonly property alias screen: screen
    readonly property var theme: AppleTvTheme.darkTheme
    readonly property var account: theme.account

    objectName: "profileScreenView"
    color: theme.pageBackground
    focus: true
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Mi Perfil")

    ProfileScreen {
        id: screen
    }

    Component.onCompleted: {
        screen.open();
        // The page under it may still hold the keyboard until this one is placed.
        Qt.callLater(() => view.forceActiveFocus());
    }
    Component.onDestruction: screen.close()

    Keys.onEscapePressed: event => {
        event.accepted = true;
        if (!screen.dismissDialog())
            PageNavigator.pop();
    }
    // Arrows that the focused control does not use go along the page.
    Keys.onPressed: event => {
        const forward = event.key === Qt.Key_Down || event.key === Qt.Key_Right;
        const backward = event.key === Qt.Key_Up || event.key === Qt.Key_Left;
        if (screen.dialogOpen || (!forward && !backward))
            return;
        event.accepted = true;
        const from = view.Window.activeFocusItem || view;
        const next = from.nextItemInFocusChain(forward);
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
    }

    Item {
        id: topBar

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: 68
        z: 2

        ProfileIconButton {
            id: backButton

            objectName: "profileBack"
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            size: 40
            icon: "chevron-left"
            fill: view.account.control
            tooltip: qsTr("Volver")
            onActivated: PageNavigator.pop()
        }
        Text {
            anchors {
                left: backButton.right
                leftMargin: 14
                verticalCenter: parent.verticalCenter
            }
            text: qsTr("Mi Perfil")
            color: view.theme.onBackground
            font.pixelSize: view.theme.titleLarge.size
            font.weight: Font.Bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    Loader {
        id: body

        anchors {
            left: parent.left
            right: parent.right
            top: topBar.bottom
            bottom: parent.bottom
        }
        sourceComponent: screen.isLoading ? loadingBody : loadedBody
    }

    Component {
        id: loadingBody

        Item {
            objectName: "profileLoading"

            SkeletonProfileScreen {
                y: view.account.pagePadding
                width: parent.width
            }
        }
    }

    Component {
        id: loadedBody

        ZentuFlickable {
            id: flick

            // Keeps the control that takes the keyboard on screen.
            function reveal(item) {
                let ancestor = item;
                while (ancestor && ancestor !== column)
                    ancestor = ancestor.parent;
                if (!ancestor)
                    return;
                const top = item.mapToItem(column, 0, 0).y + column.y;
                contentY = screen.revealOffset(contentY, height, contentHeight, top, item.height, 24);
            }

            objectName: "profileBody"
            contentWidth: width
            contentHeight: column.implicitHeight + 2 * view.account.pagePadding
            flickableDirection: Flickable.VerticalFlick

            Connections {
                target: view.Window.window

                function onActiveFocusItemChanged() {
                    flick.reveal(view.Window.activeFocusItem);
                }
            }

            Column {
                id: column

                x: (flick.width - width) / 2
                y: view.account.pagePadding
                width: Math.min(view.account.contentMaxWidth, flick.width - 2 * view.account.pagePadding)
                spacing: 24

                Loader {
                    objectName: "headerLoader"
                    width: parent.width
                    sourceComponent: screen.isSignedIn ? accountHeader : screen.accountUnreachable ? unreachableHeader : guestHeader
                }
                ProfileSectionTabs {
                    width: parent.width
                    tabs: screen.tabs
                    selectedIndex: screen.selectedSection
                    onSelected: index => screen.selectedSection = index
                }
                Loader {
                    objectName: "sectionLoader"
                    width: parent.width
                    sourceComponent: [watchlistTab, historyTab, devicesTab, profilesTab][screen.shownSection]
                }
            }
        }
    }

    Component {
        id: guestHeader

        ProfileGuestHeader {
            onSignIn: screen.openLogin()
        }
    }
    Component {
        id: unreachableHeader

        ProfileFailureState {
            objectName: "accountUnreachable"
            title: qsTr("No se pudo conectar con ZENTU")
            message: qsTr("No pudimos comprobar tu sesión. Revisa tu conexión e inténtalo de nuevo; tu lista y tu historial de este dispositivo siguen disponibles.")
            onRetry: screen.reload()
        }
    }
    Component {
        id: accountHeader

        ProfileAccountHeader {
            user: screen.currentUser
            activeProfile: screen.activeProfile
            onChangeProfile: screen.openProfilePicker()
            onSignOut: screen.logout()
        }
    }
    Component {
        id: watchlistTab

        ProfileWatchlistTab {
            screen: view.screen
        }
    }
    Component {
        id: historyTab

        ProfileHistoryTab {
            screen: view.screen
        }
    }
    Component {
        id: devicesTab

        LinkedDevicesView {
            screen: view.screen
        }
    }
    Component {
        id: profilesTab

        ProfileProfilesTab {
            screen: view.screen
        }
    }

    ProfileConfirmDialog {
        objectName: "clearHistoryDialog"
        open: screen.clearHistoryDialogOpen
        title: qsTr("¿Borrar historial?")
        text: qsTr("Se eliminará el registro de reproducciones recientes en este dispositivo.")
        confirmText: qsTr("Borrar")
        onAccepted: screen.confirmClearHistory()
        onRejected: screen.dismissClearHistory()
    }
    ProfileConfirmDialog {
        objectName: "revokeDialog"
        open: screen.linkedDevices.revokeDialogOpen
        icon: screen.linkedDevices.revokeCandidate ? screen.linkedDevices.revokeCandidate.typeIcon : ""
        title: screen.linkedDevices.revokeTitle
        text: screen.linkedDevices.revokeText
        confirmText: qsTr("Cerrar Sesión")
        confirmIcon: "log-out"
        onAccepted: screen.linkedDevices.confirmRevoke()
        onRejected: screen.linkedDevices.dismissRevoke()
    }
    ProfileToast {
        anchors {
            horizontalCenter: parent.horizontalCenter
            bottom: parent.bottom
            bottomMargin: 28
        }
        z: 11
        message: screen.linkedDevices.toastMessage
        isError: screen.linkedDevices.toastIsError
    }
}
