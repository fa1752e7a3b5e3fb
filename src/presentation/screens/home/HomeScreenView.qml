import QtQuick
import Zentu

// The home page: the body of the selected tab under a floating frosted top bar (and, on
// narrow windows, a bottom bar). Its logic is HomeScreen.
Rectangle {
    id: view

    readonly property alias screen: screen
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool narrow: screen.isNarrow(windowWidth)

    objectName: "homeScreenView"
    color: AppleTvTheme.darkTheme.pageBackground

    HomeScreen {
        id: screen
    }

    Component.onCompleted: screen.open()
    Component.onDestruction: screen.close()

    // The home body and the category body; the selected one fades in over 350 ms. The three
    // category tabs share one body: moving from one to another gives it another type, which
    // starts it again from "Todos" and page 1 (its genre chips are asked for once). It is
    // made the first time a category tab is chosen and kept.
    Item {
        id: body

        anchors.fill: parent

        TabBody {
            selected: screen.selectedTab === 0
            sourceComponent: homeBody
        }
        TabBody {
            selected: screen.selectedTab !== 0
            sourceComponent: CategoryCatalogView {
                // "view.screen": a bare "screen" here would be the tab's own CategoryCatalog.
                type: view.screen.categoryType
                title: view.screen.categoryTitle
                onItemChosen: item => view.screen.openDetail(item)
            }
        }
    }

    component TabBody: Loader {
        property bool selected

        anchors.fill: parent
        active: selected || status === Loader.Ready
        opacity: selected ? 1 : 0
        // Hidden bodies stay visible at opacity 0 (the renderer skips them): a column laid
        // out while its ancestor was invisible would keep every row at the top.
        enabled: selected
        z: selected ? 1 : 0

        Behavior on opacity  {
            NumberAnimation {
                duration: AppleTvTheme.darkTheme.motion.tabSwitch
                easing.type: Easing.InOutQuad
            }
        }
    }

    Component {
        id: homeBody

        Loader {
            objectName: "homeBody"
            sourceComponent: screen.isLoading ? loadingView : screen.hasError ? failedView : loadedView
        }
    }

    Component {
        id: loadingView

        HomeLoadingView {
            narrow: view.narrow
        }
    }

    Component {
        id: failedView

        HomeFailedView {
            message: screen.errorMessage
            onRetry: screen.reload()
        }
    }

    Component {
        id: loadedView

        HomeLoadedView {
            screen: view.screen
            narrow: view.narrow
        }
    }

    // The page behind the bars, blurred once for all their glass.
    GlassBackdrop {
        id: glassBackdrop

        anchors.fill: body
        source: body
    }

    // The bars are gone while the catalogue loads, also over a category tab.
    Loader {
        id: topBar

        objectName: "topBarLoader"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        z: 2
        active: !screen.isLoading
        sourceComponent: GlassNavigationBar {
            selectedIndex: screen.selectedTab
            user: screen.currentUser
            isCompact: view.narrow
            backdrop: glassBackdrop
            onTabSelected: index => screen.selectedTab = index
            onSearch: screen.openSearch()
            onProfile: screen.openProfile()
            onLogin: screen.openLogin()
        }
    }

    Loader {
        id: bottomBar

        objectName: "bottomBarLoader"
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        z: 2
        active: view.narrow && !screen.isLoading
        sourceComponent: GlassBottomNavigationBar {
            selectedIndex: screen.selectedTab
            backdrop: glassBackdrop
            onTabSelected: index => screen.selectedTab = index
        }
    }
}
