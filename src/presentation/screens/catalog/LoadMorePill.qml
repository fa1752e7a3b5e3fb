import QtQuick
import Zentu

// Below the grid while more titles are expected: "Desplázate para cargar más títulos"
// with a down chevron (a tap loads the next page), a spinner while a page loads (taps
// ignored), or a retry when the last page could not be fetched.
Rectangle {
    id: pill

    property bool loading: false
    property bool failed: false
    property string text
    readonly property var theme: AppleTvTheme.darkTheme

    signal activated

    implicitWidth: row.implicitWidth + 36
    implicitHeight: 42
    radius: height / 2
    color: hover.hovered && !loading ? theme.browsing.pillHover : theme.browsing.pill
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? theme.browsing.focusRing : failed ? theme.accentLight : theme.browsing.pillBorder
    activeFocusOnTab: !loading

    Accessible.role: Accessible.Button
    Accessible.name: pill.text
    Accessible.onPressAction: {
        if (!pill.loading)
            pill.activated();
    }

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat && !pill.loading)
            pill.activated();
    }

    Behavior on color  {
        ColorAnimation {
            duration: pill.theme.browsing.hoverMs
        }
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 9

        SvgIcon {
            id: glyph

            anchors.verticalCenter: parent.verticalCenter
            name: pill.loading ? "loader-circle" : pill.failed ? "refresh-cw" : "chevron-down"
            size: 17
            color: pill.loading || pill.failed ? pill.theme.accentLight : pill.theme.browsing.ink

            RotationAnimation on rotation  {
                from: 0
                to: 360
                duration: pill.theme.browsing.spinMs
                loops: Animation.Infinite
                running: pill.loading && pill.visible
                onRunningChanged: {
                    if (!running)
                        glyph.rotation = 0;
                }
            }
        }
        Text {
            objectName: "pillText"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: pill.theme.browsing.ink
            font.pixelSize: 14
            font.weight: Font.Medium
        }
    }

    HoverHandler {
        id: hover

        cursorShape: pill.loading ? Qt.ArrowCursor : Qt.PointingHandCursor
    }
    TapHandler {
        enabled: !pill.loading
        onTapped: pill.activated()
    }
}
