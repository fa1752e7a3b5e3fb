import QtQuick
import Qt5Compat.GraphicalEffects
import Zentu

// "¿Quién está viendo?": the account's profiles to choose from, the add card, manage mode,
// and the create and edit sheets with the delete confirmation. Its logic is
// ProfilePickerScreen; the page hands the chosen profile (or nothing) back to its opener.
Rectangle {
    id: view

    // Opened right after a sign-in to ask who is watching: until the viewer chooses, no
    // profile this device does not remember becomes active.
    property bool afterSignIn: false
    readonly property alias screen: screen
    readonly property var theme: AppleTvTheme.darkTheme
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool narrow: Breakpoints.isNarrow(windowWidth)
    readonly property bool small: windowWidth < 600

    objectName: "profilePickerScreenView"
    color: theme.pageBackground
    focus: true
    Keys.onEscapePressed: screen.escape()
    Keys.onLeftPressed: row.focusFirstCard()
    Keys.onRightPressed: row.focusFirstCard()
    Keys.onDownPressed: row.focusFirstCard()
    Component.onCompleted: {
        screen.open();
        // The page under this one may still hold the keyboard.
        Qt.callLater(() => view.forceActiveFocus());
    }
    Component.onDestruction: screen.close()

    ProfilePickerScreen {
        id: screen

        leaveUnchosen: view.afterSignIn
        onFinished: result => PageNavigator.pop(result)
        onSheetOpenChanged: if (!sheetOpen)
            view.forceActiveFocus()
        onConfirmingDeleteChanged: if (!confirmingDelete && sheetOpen)
            sheet.forceActiveFocus()
    }

    // Everything under the sheets; out of the keyboard's reach while one is open.
    Item {
        id: page

        anchors.fill: parent
        enabled: !screen.sheetOpen

        // A soft blue glow from the top centre.
        RadialGradient {
            anchors.fill: parent
            cached: true
            verticalOffset: -height / 2
            horizontalRadius: Math.max(parent.width * 0.55, 450)
            verticalRadius: Math.max(parent.height * 0.45, 280)

            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: view.theme.profiles.pageGlow
                }
                GradientStop {
                    position: 1
                    color: "transparent"
                }
            }
        }

        Rectangle {
            id: closeButton

            objectName: "pickerClose"
            anchors {
                top: parent.top
                right: parent.right
                topMargin: 18
                rightMargin: view.small ? 14 : 22
            }
            width: 42
            height: 42
            radius: 21
            color: closeMouse.containsMouse ? view.theme.profiles.controlHover : view.theme.profiles.control
            border.width: activeFocus ? 2 : 1
            border.color: activeFocus ? view.theme.profiles.focusRing : view.theme.profiles.controlBorder
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Cerrar")
            Accessible.onPressAction: screen.dismiss()
            Keys.onReturnPressed: screen.dismiss()
            Keys.onEnterPressed: screen.dismiss()
            Keys.onSpacePressed: screen.dismiss()

            SvgIcon {
                anchors.centerIn: parent
                name: "x"
                size: 20
                color: view.theme.onSurface
            }
            MouseArea {
                id: closeMouse

                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: screen.dismiss()
            }
        }

        // Title, subtitle and body; the free height is split one part above, two below.
        Column {
            id: block

            readonly property real startY: closeButton.y + closeButton.height
            readonly property real spare: Math.max(0, modeButton.y - 16 - startY - implicitHeight)

            width: parent.width
            y: startY + spare / 3
            spacing: 0

            Text {
                objectName: "pickerTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 32, 720)
                horizontalAlignment: Text.AlignHCenter
                text: screen.title
                color: view.theme.displayLarge.color
                font.pixelSize: view.narrow ? view.theme.displayMedium.size : view.theme.displayLarge.size
                font.weight: Font.Bold
                font.letterSpacing: view.theme.displayLarge.letterSpacing
                wrapMode: Text.WordWrap
            }
            Item {
                width: 1
                height: 10
            }
            Text {
                objectName: "pickerSubtitle"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 48, 560)
                horizontalAlignment: Text.AlignHCenter
                text: screen.subtitle
                color: view.theme.secondaryText
                font.pixelSize: view.narrow ? view.theme.bodyMedium.size : view.theme.bodyLarge.size
                lineHeight: 1.15
                wrapMode: Text.WordWrap
            }
            Item {
                width: 1
                height: view.narrow ? 32 : 44
            }

            // The body keeps one height in every state, so the title never jumps.
            Item {
                id: body

                width: parent.width
                height: 200

                SkeletonProfilePicker {
                    objectName: "pickerLoading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 16
                    width: parent.width
                    visible: screen.isLoading
                }

                Column {
                    objectName: "pickerFailed"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 480)
                    spacing: 18
                    visible: !screen.isLoading && screen.hasError

                    Text {
                        objectName: "pickerError"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: screen.loadError
                        color: view.theme.profiles.destructive
                        font.pixelSize: view.theme.bodyLarge.size
                        font.weight: Font.Medium
                        wrapMode: Text.WordWrap
                    }
                    ProfilePickerButton {
                        objectName: "pickerRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        kind: "glass"
                        icon: "refresh-cw"
                        text: qsTr("Reintentar")
                        onClicked: screen.reload()
                    }
                }

                ProfilePickerRow {
                    id: row

                    anchors.fill: parent
                    visible: !screen.isLoading && !screen.hasError
                    screen: screen
                    sidePadding: view.small ? 16 : 24
                    spacing: view.small ? 18 : 28
                }
            }
        }

        ProfilePickerButton {
            id: modeButton

            objectName: "pickerModeButton"
            anchors {
                horizontalCenter: parent.horizontalCenter
                bottom: parent.bottom
                bottomMargin: view.narrow ? 28 : 40
            }
            kind: screen.isManaging ? "light" : "glass"
            icon: screen.isManaging ? "check" : "pencil"
            text: screen.modeButtonText
            onClicked: screen.toggleManaging()
        }

        // Why a change did not happen, for a moment.
        Rectangle {
            objectName: "pickerNotice"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: modeButton.top
            anchors.bottomMargin: 18
            width: Math.min(noticeRow.implicitWidth + 36, parent.width - 32)
            height: noticeRow.implicitHeight + 22
            radius: height / 2
            color: view.theme.profiles.notice
            border.color: view.theme.profiles.destructiveFillHover
            opacity: screen.notice !== "" ? 1 : 0
            visible: opacity > 0
            Accessible.role: Accessible.AlertMessage
            Accessible.name: screen.notice

            Behavior on opacity  {
                NumberAnimation {
                    duration: view.theme.profiles.hoverMs
                }
            }

            Row {
                id: noticeRow

                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.parent.width - 68)
                spacing: 10

                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "circle-alert"
                    size: 18
                    color: view.theme.profiles.destructive
                }
                Text {
                    objectName: "pickerNoticeText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, noticeRow.width - 28)
                    text: screen.notice
                    color: view.theme.onSurface
                    font.pixelSize: view.theme.bodyMedium.size
                    font.weight: Font.Medium
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    ProfileEditorSheet {
        id: sheet

        anchors.fill: parent
        editor: screen.editor
        open: screen.sheetOpen
        backdrop: page
        enabled: screen.sheetOpen && !screen.confirmingDelete
        onSave: screen.saveEditor()
        onCancel: screen.cancelEditor()
        onDeleteRequested: screen.requestDelete()
    }

    ProfileDeleteDialog {
        anchors.fill: parent
        open: screen.confirmingDelete
        title: screen.deleteTitle
        onConfirm: screen.confirmDelete()
        onCancel: screen.cancelDelete()
    }
}
