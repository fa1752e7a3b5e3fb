import QtQuick
import QtQuick.Layouts
import Zentu

// Our own title bar: the product mark, a drag area that moves the window (double click
// maximises or restores) and the minimise, maximise/restore and close buttons.
Rectangle {
    id: bar
    objectName: "windowTitleBar"

    readonly property bool _isMaximized: host.maximized

    implicitHeight: 38
    color: AppleTvTheme.darkTheme.pageBackground

    WindowHost {
        id: host
        window: bar.Window.window
    }

    // A press that turns into a drag moves the window. The system move starts only once
    // the pointer has travelled, so double clicks still reach us; where the window system
    // cannot move the window we follow the pointer ourselves.
    component DragArea: MouseArea {
        property bool _dragging: false
        property bool _manual: false
        property point _pressGlobal
        property point _lastGlobal

        acceptedButtons: Qt.LeftButton
        onPressed: mouse => {
            _dragging = false;
            _manual = false;
            _pressGlobal = mapToGlobal(mouse.x, mouse.y);
            _lastGlobal = _pressGlobal;
        }
        onPositionChanged: mouse => {
            const p = mapToGlobal(mouse.x, mouse.y);
            if (!_dragging) {
                if (Math.abs(p.x - _pressGlobal.x) < 3 && Math.abs(p.y - _pressGlobal.y) < 3)
                    return;
                _dragging = true;
                _manual = !host.startMove();
            }
            if (_manual) {
                host.moveBy(p.x - _lastGlobal.x, p.y - _lastGlobal.y);
                _lastGlobal = p;
            }
        }
        onReleased: _dragging = false
        onDoubleClicked: host.toggleMaximized()
    }

    component WindowButton: Rectangle {
        id: button

        property string icon
        property real iconSize: 14
        property bool isClose: false
        property string accessibleName
        readonly property bool _isHovered: mouse.containsMouse
        signal activated

        // Like the system's own caption buttons, these stay out of the Tab chain (the
        // window manager's keys do the same); screen readers still name and press them.
        Accessible.role: Accessible.Button
        Accessible.name: button.accessibleName
        Accessible.onPressAction: button.activated()

        implicitWidth: 44
        implicitHeight: 38
        color: _isHovered ? (isClose ? AppleTvTheme.darkTheme.fills.windowCloseHover : AppleTvTheme.darkTheme.fills.windowButtonHover) : AppleTvTheme.darkTheme.fills.clear
        Behavior on color  {
            ColorAnimation {
                duration: AppleTvTheme.darkTheme.motion.hover
            }
        }

        SvgIcon {
            anchors.centerIn: parent
            name: button.icon
            size: button.iconSize
            strokeWidth: 1.6
            color: AppleTvTheme.darkTheme.ink.primary
            opacity: button._isHovered ? 1.0 : 0.7
            Behavior on opacity  {
                NumberAnimation {
                    duration: AppleTvTheme.darkTheme.motion.hover
                }
            }
        }

        MouseArea {
            id: mouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: button.activated()
        }
    }

    Rectangle {
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        height: 1
        color: AppleTvTheme.darkTheme.lines.faint
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        DragArea {
            objectName: "titleBarMark"
            Layout.fillHeight: true
            Layout.preferredWidth: markRow.implicitWidth + 28

            Row {
                id: markRow
                anchors.verticalCenter: parent.verticalCenter
                x: 14
                spacing: 8

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    sourceSize: Qt.size(18 * Screen.devicePixelRatio, 18 * Screen.devicePixelRatio)
                    source: SvgIcons.assetUrl("assets/images/icon.svg", AppleTvTheme.darkTheme.ink.primary)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "ZENTU"
                    color: AppleTvTheme.darkTheme.ink.primary
                    font.pixelSize: 13
                    font.weight: Font.Black
                    font.letterSpacing: 1.2
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: badge.implicitWidth + 10
                    height: 16
                    radius: 5
                    color: AppleTvTheme.darkTheme.accents.badgeFill
                    border.color: AppleTvTheme.darkTheme.accents.badgeBorder
                    border.width: 1
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        text: "tv+"
                        color: AppleTvTheme.darkTheme.ink.accent
                        font.pixelSize: 10
                        font.weight: Font.Bold
                    }
                }
            }
        }

        DragArea {
            objectName: "titleBarDragArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        WindowButton {
            objectName: "minimizeButton"
            icon: "minus"
            accessibleName: qsTr("Minimizar")
            onActivated: host.minimize()
        }
        WindowButton {
            objectName: "maximizeButton"
            icon: bar._isMaximized ? "copy" : "square"
            iconSize: bar._isMaximized ? 13 : 12
            accessibleName: bar._isMaximized ? qsTr("Restaurar") : qsTr("Maximizar")
            onActivated: host.toggleMaximized()
        }
        WindowButton {
            objectName: "closeButton"
            icon: "x"
            iconSize: 15
            isClose: true
            accessibleName: qsTr("Cerrar")
            onActivated: host.close()
        }
    }
}
