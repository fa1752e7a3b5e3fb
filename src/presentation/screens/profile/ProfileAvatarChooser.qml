import QtQuick
import Zentu

// The sheet's row of the seven avatar presets, in the table's order, scrolling sideways.
// The chosen one has a white ring, a glow and a bold white name.
Flickable {
    id: chooser

    property ProfileEditor editor
    readonly property var theme: AppleTvTheme.darkTheme

    function _step(from, delta) {
        const next = repeater.itemAt(from + delta);
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason);
    }

    objectName: "avatarChooser"
    height: choices.implicitHeight + 2 * choices.y
    contentWidth: Math.max(width, choices.implicitWidth + 2 * choices.x)
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    interactive: contentWidth > width
    boundsBehavior: Flickable.StopAtBounds
    // The glow of the chosen avatar spills out of the row.
    clip: false

    Row {
        id: choices

        x: 6
        y: 8
        spacing: 14

        Repeater {
            id: repeater

            model: ProfileAvatarPresets.presets

            Item {
                id: choice

                required property var modelData
                required property int index
                readonly property bool chosen: chooser.editor !== null && chooser.editor.avatar === modelData.id

                objectName: "avatarChoice_" + modelData.id
                width: Math.max(52, Math.min(84, name.implicitWidth))
                height: 52 + 8 + name.implicitHeight
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.name
                Accessible.checkable: true
                Accessible.checked: chosen
                Accessible.onPressAction: chooser.editor.chooseAvatar(modelData.id)
                Keys.onReturnPressed: chooser.editor.chooseAvatar(modelData.id)
                Keys.onEnterPressed: chooser.editor.chooseAvatar(modelData.id)
                Keys.onSpacePressed: chooser.editor.chooseAvatar(modelData.id)
                Keys.onLeftPressed: chooser._step(index, -1)
                Keys.onRightPressed: chooser._step(index, 1)
                onActiveFocusChanged: if (activeFocus && chooser.interactive)
                    chooser.contentX = Math.max(0, Math.min(chooser.contentWidth - chooser.width, x + choices.x - (chooser.width - width) / 2))

                // Keyboard focus: a light-blue halo around the circle.
                Rectangle {
                    anchors.centerIn: circle
                    width: 62
                    height: 62
                    radius: 31
                    color: "transparent"
                    border.width: 2
                    border.color: chooser.theme.profiles.focusRing
                    visible: choice.activeFocus
                }
                PickerAvatarCircle {
                    id: circle

                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 52
                    width: 52
                    height: 52
                    iconSize: 24
                    presetId: choice.modelData.id
                    ringColor: choice.chosen ? chooser.theme.onSurface : chooser.theme.profiles.chooserRing
                    ringWidth: choice.chosen ? 2.8 : 1
                    glowOffset: 0
                    glowOpacity: choice.chosen ? 0.6 : 0
                    glowBlur: 14
                    glowSpread: choice.chosen ? 1.5 : 0
                }
                Text {
                    id: name

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: circle.bottom
                    anchors.topMargin: 8
                    width: Math.min(implicitWidth, 84)
                    text: choice.modelData.name
                    elide: Text.ElideRight
                    color: choice.chosen ? chooser.theme.onSurface : chooser.theme.profiles.avatarName.color
                    font.pixelSize: chooser.theme.profiles.avatarName.size
                    font.weight: choice.chosen ? Font.Bold : chooser.theme.profiles.avatarName.weight
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: chooser.editor.chooseAvatar(choice.modelData.id)
                }
            }
        }
    }
}
