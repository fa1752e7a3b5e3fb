import QtQuick
import Zentu

// The card a tab shows when it has nothing to list: an icon, a title, a message and, when
// given, an action under them.
ProfilePanel {
    id: card

    property string icon
    property string title
    property string message
    property Component action: null

    implicitHeight: column.implicitHeight + 56
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ". " + message

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 460)
        spacing: 10

        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: card.icon
            size: 48
            // Icons are tinted opaque: the colour's own transparency goes to the opacity.
            color: Qt.rgba(card.account.emptyIcon.r, card.account.emptyIcon.g, card.account.emptyIcon.b, 1)
            opacity: card.account.emptyIcon.a
        }
        Item {
            width: 1
            height: 4
        }
        Text {
            objectName: "emptyStateTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.title
            color: AppleTvTheme.darkTheme.onBackground
            font.pixelSize: AppleTvTheme.darkTheme.titleMedium.size
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.message
            color: AppleTvTheme.darkTheme.secondaryText
            font.pixelSize: AppleTvTheme.darkTheme.bodyMedium.size
            lineHeight: 1.25
            wrapMode: Text.WordWrap
        }
        // 18 between the message and the action.
        Item {
            width: parent.width
            visible: card.action !== null
            height: visible ? actionLoader.height + 8 : 0

            Loader {
                id: actionLoader

                y: 8
                anchors.horizontalCenter: parent.horizontalCenter
                active: card.action !== null
                sourceComponent: card.action
            }
        }
    }
}
