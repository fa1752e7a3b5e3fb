import QtQuick
import Zentu

// "Historial": the entries in their stored order with "Borrar historial", or the empty
// state; when the history could not be synchronised, what the device holds under a notice.
Column {
    id: tab

    property ProfileScreen screen
    readonly property bool empty: screen.history.length === 0

    objectName: "historyTab"
    spacing: 16

    ProfileSyncNotice {
        width: parent.width
        visible: tab.screen.historySyncFailed && !tab.empty
        onRetry: tab.screen.retryLists()
    }
    ProfileFailureState {
        width: parent.width
        visible: tab.screen.historySyncFailed && tab.empty
        title: qsTr("No se pudo cargar tu historial")
        onRetry: tab.screen.retryLists()
    }
    ProfileEmptyState {
        objectName: "historyEmpty"
        width: parent.width
        visible: !tab.screen.historySyncFailed && tab.empty
        icon: "clock"
        title: qsTr("Sin reproducciones recientes")
        message: qsTr("Las películas y episodios que comiences a ver aparecerán aquí con tu avance guardado.")
    }
    Item {
        visible: !tab.empty
        width: parent.width
        height: clearButton.height

        Text {
            anchors {
                left: parent.left
                right: clearButton.left
                rightMargin: 12
                verticalCenter: parent.verticalCenter
            }
            text: tab.screen.historyHeading
            color: AppleTvTheme.darkTheme.onBackground
            font.pixelSize: AppleTvTheme.darkTheme.titleMedium.size
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        ProfileButton {
            id: clearButton

            objectName: "clearHistoryButton"
            anchors.right: parent.right
            height: 36
            horizontalPadding: 14
            fontSize: AppleTvTheme.darkTheme.account.captionSize
            kind: "dangerSoft"
            icon: "trash-2"
            text: qsTr("Borrar historial")
            onActivated: tab.screen.requestClearHistory()
        }
    }
    Column {
        visible: !tab.empty
        width: parent.width
        spacing: 10

        Repeater {
            model: tab.screen.history

            ProfileHistoryRow {
                required property var modelData

                width: parent.width
                entry: modelData
                detail: tab.screen.historyDetail(modelData)
                onResume: tab.screen.resumeFromHistory(modelData)
                onRemove: tab.screen.removeFromHistory(modelData)
            }
        }
    }
}
