import QtQuick
import Zentu

// A short message at the bottom of the page: what the service said about a link or a
// sign-out, red-marked when it refused.
Rectangle {
    id: toast

    property string message
    property bool isError: false
    readonly property var account: AppleTvTheme.darkTheme.account
    readonly property real maxWidth: parent ? parent.width - 48 : 600
    // Kept while the toast fades out after the message was cleared.
    property string _shown

    Binding on _shown  {
        when: toast.message !== ""
        value: toast.message
        restoreMode: Binding.RestoreNone
    }

    objectName: "profileToast"
    width: row.implicitWidth + 40
    height: Math.max(48, toastText.implicitHeight + 24)
    radius: height / 2
    color: account.dialog
    border.color: isError ? account.destructiveBorder : account.successBorder
    opacity: message !== "" ? 1 : 0
    visible: opacity > 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Behavior on opacity  {
        NumberAnimation {
            duration: toast.account.dialogMs
        }
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 10

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: toast.isError ? "circle-alert" : "circle-check"
            size: 20
            color: toast.isError ? toast.account.destructive : toast.account.success
        }
        Text {
            id: toastText

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, toast.maxWidth - 70)
            text: toast._shown
            color: AppleTvTheme.darkTheme.onBackground
            font.pixelSize: AppleTvTheme.darkTheme.bodyMedium.size
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
        }
    }
}
