import QtQuick
import Zentu

// "Agregar Perfil": a translucent circle with a plus that brightens and grows under the
// pointer or with the keyboard focus, like the profile cards beside it.
Item {
    id: card

    readonly property bool _isHovered: mouse.containsMouse || activeFocus
    readonly property var theme: AppleTvTheme.darkTheme

    signal activated

    width: 110
    implicitHeight: column.implicitHeight
    activeFocusOnTab: true
    scale: _isHovered ? 1.08 : 1
    z: _isHovered ? 1 : 0

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Agregar Perfil")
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

        Rectangle {
            objectName: "addCircle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            radius: 50
            color: card._isHovered ? card.theme.profiles.addFillHover : card.theme.profiles.addFill
            border.color: card._isHovered ? card.theme.onSurface : card.theme.profiles.addRing
            border.width: card._isHovered ? 2 : 1

            Behavior on color  {
                ColorAnimation {
                    duration: card.theme.profiles.hoverMs
                }
            }

            SvgIcon {
                anchors.centerIn: parent
                name: "plus"
                size: 32
                color: card._isHovered ? card.theme.onSurface : card.theme.secondaryText
            }
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Agregar Perfil")
            elide: Text.ElideRight
            color: card._isHovered ? card.theme.onSurface : card.theme.secondaryText
            font.pixelSize: card.theme.bodyLarge.size
            font.weight: card._isHovered ? Font.Bold : Font.Medium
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
