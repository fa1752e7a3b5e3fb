import QtQuick
import Zentu

// A centred message in place of a list: a grey icon, a line (bold when it is the
// headline), an optional second line and, when retryable, "Reintentar".
Column {
    id: message

    property string icon
    property string title
    property bool titleBold: false
    property string detail
    property bool retryable: false
    readonly property var theme: AppleTvTheme.darkTheme

    signal retry

    // Focus for the retry button (the view's keyboard entry when the list failed).
    function focusRetry() {
        retryButton.forceActiveFocus(Qt.TabFocusReason);
    }

    spacing: 14

    SvgIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: message.icon
        size: 56
        color: message.theme.secondaryText
    }
    Text {
        objectName: "statusTitle"
        width: message.width
        horizontalAlignment: Text.AlignHCenter
        text: message.title
        color: message.titleBold ? message.theme.browsing.ink : message.theme.secondaryText
        font.pixelSize: message.titleBold ? 18 : 16
        font.weight: message.titleBold ? Font.Bold : Font.Normal
        wrapMode: Text.WordWrap
    }
    Text {
        objectName: "statusDetail"
        visible: message.detail !== ""
        width: message.width
        horizontalAlignment: Text.AlignHCenter
        text: message.detail
        color: message.theme.secondaryText
        font.pixelSize: 14
        wrapMode: Text.WordWrap
    }
    Item {
        visible: message.retryable
        width: message.width
        height: retryButton.height + 6

        AccentButton {
            id: retryButton

            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            text: qsTr("Reintentar")
            onActivated: message.retry()
        }
    }
}
