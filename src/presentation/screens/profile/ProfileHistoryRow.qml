import QtQuick
import Zentu

// One entry of the history: thumbnail with its progress bar, title, episode, how far and
// when, and the resume and remove buttons.
ProfilePanel {
    id: row

    // A WatchHistoryItem, and its "42% completado • Hace 5 min".
    property var entry
    property string detail
    readonly property string stillUrl: entry ? (entry.bannerUrl !== "" ? entry.bannerUrl : entry.imageUrl) : ""

    signal resume
    signal remove

    implicitHeight: 76
    radius: 16

    Item {
        id: thumbnail

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 80
        height: 52

        Rectangle {
            id: thumbnailMask

            anchors.fill: parent
            radius: 8
            color: row.account.thumbnail
            clip: true

            SvgIcon {
                anchors.centerIn: parent
                visible: row.stillUrl === "" || still.status === NetworkImageRequest.Failed
                name: "film"
                size: 22
                color: AppleTvTheme.darkTheme.secondaryText
            }
            ZentuNetworkImage {
                id: still

                anchors.fill: parent
                visible: row.stillUrl !== ""
                imageUrl: row.stillUrl
                memCacheWidth: 160
                memCacheHeight: 104
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 3.5
                color: row.account.track

                Rectangle {
                    objectName: "historyProgress"
                    height: parent.height
                    width: parent.width * (row.entry ? row.entry.progress : 0)
                    color: AppleTvTheme.darkTheme.primary
                }
            }
        }
    }
    Column {
        anchors {
            left: thumbnail.right
            leftMargin: 14
            right: buttons.left
            rightMargin: 10
            verticalCenter: parent.verticalCenter
        }
        spacing: 3

        Text {
            width: parent.width
            text: row.entry ? row.entry.title : ""
            color: AppleTvTheme.darkTheme.onBackground
            font.pixelSize: AppleTvTheme.darkTheme.account.buttonTextSize
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: row.entry !== undefined && row.entry.episodeTitle !== ""
            text: row.entry ? row.entry.episodeTitle : ""
            color: AppleTvTheme.darkTheme.accentLight
            font.pixelSize: AppleTvTheme.darkTheme.account.captionSize
            elide: Text.ElideRight
        }
        Text {
            objectName: "historyDetail"
            width: parent.width
            text: row.detail
            color: AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: AppleTvTheme.darkTheme.bodySmall.size
            elide: Text.ElideRight
        }
    }
    Row {
        id: buttons

        anchors {
            right: parent.right
            rightMargin: 10
            verticalCenter: parent.verticalCenter
        }
        spacing: 4

        ProfileIconButton {
            objectName: "resumeButton"
            icon: "play"
            iconColor: AppleTvTheme.darkTheme.primary
            tooltip: qsTr("Reanudar reproducción")
            Accessible.name: qsTr("Reanudar %1").arg(row.entry ? row.entry.title : "")
            onActivated: row.resume()
        }
        ProfileIconButton {
            objectName: "removeFromHistory"
            icon: "x"
            iconColor: AppleTvTheme.darkTheme.secondaryText
            tooltip: qsTr("Quitar del historial")
            Accessible.name: qsTr("Quitar %1 del historial").arg(row.entry ? row.entry.title : "")
            onActivated: row.remove()
        }
    }
}
