import QtQuick
import Zentu

// The sheet's kids row: a sparkles badge, "Perfil de Niños" with what it means (or why it
// cannot be turned on), and the switch. Tinted light blue while the flag is on.
Rectangle {
    id: kidsRow

    property ProfileEditor editor
    readonly property bool isOn: editor !== null && editor.isKids
    readonly property bool allowed: editor !== null && editor.kidsSwitchAllowed
    readonly property var theme: AppleTvTheme.darkTheme

    objectName: "kidsRow"
    implicitHeight: Math.max(texts.implicitHeight, badge.height) + 28
    radius: 16
    color: isOn ? theme.profiles.kidsRowOn : theme.profiles.kidsRow
    border.width: 1
    border.color: isOn ? theme.profiles.kidsRowBorderOn : theme.profiles.sheetBorder

    Behavior on color  {
        ColorAnimation {
            duration: kidsRow.theme.profiles.hoverMs
        }
    }

    Rectangle {
        id: badge

        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 20
        color: kidsRow.isOn ? kidsRow.theme.accentLight : kidsRow.theme.profiles.kidsBadge

        SvgIcon {
            anchors.centerIn: parent
            name: "sparkles"
            size: 20
            color: kidsRow.isOn ? kidsRow.theme.pageBackground : kidsRow.theme.onSurface
        }
    }

    Column {
        id: texts

        anchors {
            left: badge.right
            leftMargin: 14
            right: toggle.left
            rightMargin: 14
            verticalCenter: parent.verticalCenter
        }
        spacing: 3

        Text {
            width: parent.width
            text: kidsRow.editor ? kidsRow.editor.kidsTitle : ""
            color: kidsRow.theme.onSurface
            font.pixelSize: kidsRow.theme.bodyLarge.size - 1
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Text {
            objectName: "kidsText"
            width: parent.width
            text: kidsRow.editor ? kidsRow.editor.kidsText : ""
            color: kidsRow.theme.bodySmall.color
            font.pixelSize: kidsRow.theme.bodySmall.size
            wrapMode: Text.WordWrap
        }
    }

    // The switch: light-blue track when on; faded while it may not change.
    Item {
        id: toggle

        objectName: "kidsSwitch"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 52
        height: 32
        opacity: kidsRow.allowed ? 1 : 0.45
        activeFocusOnTab: kidsRow.allowed
        Accessible.role: Accessible.CheckBox
        Accessible.name: kidsRow.editor ? kidsRow.editor.kidsTitle : ""
        Accessible.description: kidsRow.editor ? kidsRow.editor.kidsText : ""
        Accessible.checkable: kidsRow.allowed
        Accessible.checked: kidsRow.isOn
        Accessible.onToggleAction: kidsRow.editor.setKidsFlag(!kidsRow.isOn)
        Accessible.onPressAction: kidsRow.editor.setKidsFlag(!kidsRow.isOn)
        Keys.onSpacePressed: kidsRow.editor.setKidsFlag(!kidsRow.isOn)
        Keys.onReturnPressed: kidsRow.editor.setKidsFlag(!kidsRow.isOn)
        Keys.onEnterPressed: kidsRow.editor.setKidsFlag(!kidsRow.isOn)

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: kidsRow.isOn ? kidsRow.theme.accentLight : kidsRow.theme.profiles.switchTrack
            border.width: toggle.activeFocus ? 2 : 0
            border.color: kidsRow.theme.onSurface

            Behavior on color  {
                ColorAnimation {
                    duration: kidsRow.theme.profiles.hoverMs
                }
            }
        }
        Rectangle {
            x: kidsRow.isOn ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            radius: 13
            color: kidsRow.theme.onSurface

            Behavior on x  {
                NumberAnimation {
                    duration: kidsRow.theme.profiles.hoverMs
                    easing.type: Easing.OutCubic
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: kidsRow.allowed
            cursorShape: Qt.PointingHandCursor
            onClicked: kidsRow.editor.setKidsFlag(!kidsRow.isOn)
        }
    }
}
