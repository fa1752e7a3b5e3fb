import QtQuick
import Zentu

// One profile of the picker: its avatar circle, the "NIÑOS" label of a kids profile, its
// name and, for the active profile, "Activo". Under the pointer or with the keyboard focus
// it grows and lights up; in manage mode a pencil says that a tap edits it.
Item {
    id: card

    // An AccountProfile.
    property var profile
    property bool isActive: false
    property bool isManaging: false
    readonly property bool _isHovered: mouse.containsMouse || activeFocus
    readonly property var theme: AppleTvTheme.darkTheme

    signal activated

    width: 110
    implicitHeight: column.implicitHeight
    activeFocusOnTab: true
    scale: _isHovered ? 1.08 : 1
    z: _isHovered ? 1 : 0

    Accessible.role: Accessible.Button
    Accessible.name: isManaging ? qsTr("Editar perfil %1").arg(profile.name) : profile.name
    Accessible.description: isActive ? qsTr("Perfil activo") : (profile.isKids ? qsTr("Perfil de niños") : "")
    Accessible.onPressAction: card.activated()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            card.activated();
    }

    Behavior on scale  {
        NumberAnimation {
            duration: card.theme.profiles.hoverMs
            easing.type: Easing.OutCubic
        }
    }

    Column {
        id: column

        width: parent.width
        spacing: 12

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100

            PickerAvatarCircle {
                objectName: "profileCircle"
                anchors.fill: parent
                presetId: card.profile.avatar
                size: 100
                iconSize: 46
                ringColor: card._isHovered ? card.theme.onSurface : (card.isActive ? card.theme.accentLight : card.theme.profiles.ring)
                ringWidth: card._isHovered || card.isActive ? 3 : 1.2
                glowOffset: 6
                glowOpacity: card._isHovered ? 0.6 : 0.35
                glowBlur: card._isHovered ? 26 : 14
                glowSpread: card._isHovered ? 3 : 0
            }

            // Manage mode: a tap edits.
            Rectangle {
                objectName: "manageVeil"
                anchors.fill: parent
                radius: width / 2
                color: card.theme.profiles.manageVeil
                visible: card.isManaging

                SvgIcon {
                    anchors.centerIn: parent
                    name: "pencil"
                    size: 28
                    color: card.theme.onSurface
                }
            }

            Rectangle {
                objectName: "kidsLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.bottom
                visible: card.profile.isKids
                width: kidsText.implicitWidth + 14
                height: 18
                radius: 9
                color: card.theme.accentLight

                Text {
                    id: kidsText

                    anchors.centerIn: parent
                    text: qsTr("NIÑOS")
                    color: card.theme.profiles.badge.color
                    font.pixelSize: card.theme.profiles.badge.size
                    font.weight: card.theme.profiles.badge.weight
                    font.letterSpacing: card.theme.profiles.badge.letterSpacing
                }
            }
        }

        Text {
            objectName: "profileName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            topPadding: card.profile.isKids ? 4 : 0
            text: card.profile.name
            elide: Text.ElideRight
            maximumLineCount: 1
            color: card._isHovered ? card.theme.onSurface : card.theme.secondaryText
            font.pixelSize: card.theme.bodyLarge.size
            font.weight: card._isHovered || card.isActive ? Font.Bold : Font.Medium

            Behavior on color  {
                ColorAnimation {
                    duration: card.theme.profiles.hoverMs
                }
            }
        }

        Text {
            objectName: "activeLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: card.isActive && !card.isManaging
            text: qsTr("Activo")
            color: card.theme.accentLight
            font.pixelSize: card.theme.bodySmall.size
            font.weight: Font.DemiBold
        }
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.activated()
    }
}
