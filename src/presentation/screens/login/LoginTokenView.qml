import QtQuick
import QtQuick.Controls.Basic
import Zentu

// The pasted-token method: the token field (masked, with controls to show it and to paste),
// the error under it and the sign-in button. Enter in the field signs in.
Column {
    id: tokenView

    property LoginScreen screen

    objectName: "loginTokenView"
    spacing: 16

    Text {
        text: qsTr("ACCESO CON TOKEN")
        color: AppleTvTheme.darkTheme.secondaryText
        font.pixelSize: 12
        font.weight: Font.Bold
        font.letterSpacing: 1.6
    }

    Rectangle {
        width: parent.width
        height: 54
        radius: 16
        color: AppleTvTheme.darkTheme.panels.field
        border.color: field.activeFocus ? AppleTvTheme.darkTheme.accentLight : AppleTvTheme.darkTheme.panels.edge
        border.width: field.activeFocus ? 2 : 1

        SvgIcon {
            id: keyIcon

            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "key-round"
            size: 18
            color: AppleTvTheme.darkTheme.secondaryText
        }
        TextField {
            id: field

            objectName: "loginTokenField"
            anchors {
                left: keyIcon.right
                leftMargin: 4
                right: actions.left
                verticalCenter: parent.verticalCenter
            }
            background: null
            color: AppleTvTheme.darkTheme.ink.primary
            placeholderText: qsTr("Pega tu token de acceso aquí...")
            placeholderTextColor: AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: 15
            selectByMouse: true
            selectionColor: AppleTvTheme.darkTheme.primary
            // A secret: masked unless the viewer asks to see it; never offered to text
            // prediction.
            echoMode: tokenView.screen.isTokenVisible ? TextInput.Normal : TextInput.Password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhHiddenText
            text: tokenView.screen.token
            onTextEdited: tokenView.screen.token = text
            onAccepted: tokenView.screen.submitToken()

            Accessible.name: qsTr("Token de acceso")
        }
        Row {
            id: actions

            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            LoginIconButton {
                objectName: "loginShowTokenButton"
                icon: tokenView.screen.isTokenVisible ? "eye-off" : "eye"
                iconColor: AppleTvTheme.darkTheme.secondaryText
                accessibleName: tokenView.screen.isTokenVisible ? qsTr("Ocultar token") : qsTr("Mostrar token")
                tooltip: accessibleName
                onActivated: tokenView.screen.toggleTokenVisible()
            }
            LoginIconButton {
                objectName: "loginPasteButton"
                icon: "clipboard-paste"
                accessibleName: qsTr("Pegar del portapapeles")
                tooltip: accessibleName
                onActivated: tokenView.screen.pasteFromClipboard()
            }
        }
    }

    Rectangle {
        objectName: "loginTokenError"
        width: parent.width
        height: visible ? errorRow.implicitHeight + 24 : 0
        visible: tokenView.screen.hasError
        radius: 14
        color: AppleTvTheme.darkTheme.panels.errorFill
        border.color: AppleTvTheme.darkTheme.panels.errorEdge

        Row {
            id: errorRow

            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28
            spacing: 10

            SvgIcon {
                name: "circle-alert"
                size: 18
                color: AppleTvTheme.darkTheme.danger
            }
            Text {
                objectName: "loginTokenErrorText"
                width: parent.width - 28
                text: tokenView.screen.errorMessage
                color: AppleTvTheme.darkTheme.danger
                font.pixelSize: 14
                font.weight: Font.Medium
                wrapMode: Text.Wrap

                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }

    LoginActionButton {
        objectName: "loginSubmitButton"
        width: parent.width
        primary: true
        icon: "arrow-right"
        text: qsTr("Iniciar Sesión")
        busy: tokenView.screen.isSubmittingToken
        enabled: !tokenView.screen.isSubmittingToken
        onActivated: tokenView.screen.submitToken()
    }
}
