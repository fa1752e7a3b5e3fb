import QtQuick
import Zentu

// What stands where a list would be when the service could not be reached: it says so and
// offers "Reintentar" (never the empty state, which would say there is nothing).
ProfileEmptyState {
    id: failure

    signal retry

    objectName: "failureState"
    icon: "wifi-off"
    message: qsTr("El servicio de ZENTU no respondió. Revisa tu conexión e inténtalo de nuevo.")
    action: Component {
        ProfileButton {
            objectName: "retryButton"
            kind: "accent"
            icon: "refresh-cw"
            text: qsTr("Reintentar")
            onActivated: failure.retry()
        }
    }
}
