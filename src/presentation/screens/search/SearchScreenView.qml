import QtQuick
import Zentu

// The search page: a query searched after a short pause in typing, type chips that search
// at once, and the results as a poster grid. Its logic is SearchScreen; a chosen result
// opens its title over this page. Typing anywhere on the page
// goes to the field; Escape goes back.
Rectangle {
    id: view

    readonly property alias screen: screen
    readonly property var theme: AppleTvTheme.darkTheme
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property int sidePadding: Breakpoints.sidePadding(windowWidth)

    objectName: "searchScreenView"
    color: theme.pageBackground
    focus: true

    SearchScreen {
        id: screen
    }

    Component.onCompleted: {
        screen.open();
        // The page under this one may still hold the keyboard; this page is in the window
        // only once its loader has placed it.
        Qt.callLater(field.focusInput);
    }
    Component.onDestruction: screen.close()

    Keys.onEscapePressed: PageNavigator.pop()
    Keys.onPressed: event => {
        if (event.text.length > 0 && event.text.charCodeAt(0) >= 32 && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
            field.typeIn(event.text);
            event.accepted = true;
        }
    }

    Column {
        id: top

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: view.sidePadding
            rightMargin: view.sidePadding
            topMargin: 16
        }
        spacing: 14

        Row {
            spacing: 14

            RoundIconButton {
                objectName: "searchBack"
                anchors.verticalCenter: parent.verticalCenter
                icon: "chevron-left"
                accessibleName: qsTr("Volver")
                onActivated: PageNavigator.pop()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Buscar")
                color: view.theme.browsing.ink
                font.pixelSize: view.theme.displayMedium.size
                font.weight: Font.Bold
                font.letterSpacing: view.theme.displayMedium.letterSpacing
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Rectangle {
                objectName: "searchKidsChip"
                anchors.verticalCenter: parent.verticalCenter
                visible: screen.isKids
                width: kidsLabel.implicitWidth + 20
                height: 24
                radius: 12
                color: view.theme.accentLight

                Text {
                    id: kidsLabel

                    anchors.centerIn: parent
                    text: qsTr("NIÑOS")
                    color: view.theme.browsing.inkOnLight
                    font.pixelSize: 12
                    font.weight: Font.Black
                    font.letterSpacing: 0.8
                }
            }
        }

        SearchField {
            id: field

            objectName: "searchField"
            width: parent.width
            kids: screen.isKids
            placeholderText: screen.placeholderText
            onEdited: text => screen.queryEdited(text)
            onCleared: screen.clearQuery()
            onDownPressed: chips.focusSelected()
        }

        ChipRow {
            id: chips

            objectName: "typeChips"
            x: -view.sidePadding
            width: view.width
            leftMargin: view.sidePadding
            rightMargin: view.sidePadding
            labels: screen.types.map(type => type.label)
            values: screen.types.map(type => type.value)
            selectedValue: screen.selectedType
            dimWhenResting: true
            changeDuration: view.theme.browsing.typeChipMs
            Accessible.name: qsTr("Tipo de contenido")
            onChosen: value => screen.selectType(value)
            onUpPressed: field.focusInput()
            onDownPressed: results.focusCurrentCard()
        }
    }

    // The results area, by SearchScreen.resultsView.
    Item {
        id: body

        anchors {
            left: parent.left
            right: parent.right
            top: top.bottom
            bottom: parent.bottom
            topMargin: 2
        }

        SkeletonGrid {
            objectName: "searchLoading"
            visible: screen.resultsView === SearchScreen.Loading
            width: parent.width
            count: 16
        }

        PosterGrid {
            id: results

            objectName: "searchResults"
            anchors.fill: parent
            visible: screen.resultsView === SearchScreen.Results
            sidePadding: view.sidePadding
            topMargin: 6
            bottomMargin: 24
            model: screen.results
            Accessible.name: screen.countText
            header: Item {
                width: results.availableWidth
                height: countLine.implicitHeight + 14

                Text {
                    id: countLine

                    objectName: "searchCount"
                    text: screen.countText
                    color: view.theme.secondaryText
                    font.pixelSize: view.theme.bodyMedium.size
                }
            }
            onItemChosen: item => PageFlows.openTitle(item)
            onUpFromTop: chips.focusSelected()
        }

        StatusMessage {
            objectName: "searchNoResults"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * view.sidePadding, 480)
            visible: screen.resultsView === SearchScreen.NoResults
            icon: "frown"
            title: screen.noResultsText
            titleBold: true
            detail: screen.noResultsHint
        }

        StatusMessage {
            objectName: "searchFailed"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * view.sidePadding, 480)
            visible: screen.resultsView === SearchScreen.Failed
            icon: "wifi-off"
            title: screen.failureText
            titleBold: true
            detail: screen.failureHint
            retryable: true
            onRetry: screen.retry()
        }

        StatusMessage {
            objectName: "searchEmptyQuery"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * view.sidePadding, 480)
            visible: screen.resultsView === SearchScreen.EmptyQuery
            icon: screen.emptyQueryIcon
            title: screen.emptyQueryText
        }
    }
}
