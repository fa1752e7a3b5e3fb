import QtQuick
import QtQuick.Controls.Basic as Controls
import Zentu

// The search field: a translucent panel (outlined in light blue for a kids profile) with a
// magnifier, the text and, while there is text, a clear button.
Rectangle {
    id: field

    property string placeholderText
    property bool kids: false
    readonly property alias text: input.text
    readonly property var theme: AppleTvTheme.darkTheme

    signal edited(string text)
    signal cleared
    signal downPressed

    function focusInput() {
        input.forceActiveFocus(Qt.OtherFocusReason);
    }

    // Text typed while something else had the keyboard.
    function typeIn(text) {
        input.forceActiveFocus(Qt.OtherFocusReason);
        input.insert(input.cursorPosition, text);
    }

    function clearText() {
        input.clear();
        field.cleared();
        input.forceActiveFocus(Qt.OtherFocusReason);
    }

    implicitHeight: 52
    radius: 16
    color: theme.browsing.panel
    border.width: input.activeFocus ? 2 : 1
    border.color: field.kids ? theme.accentLight : input.activeFocus ? theme.browsing.panelBorderFocus : theme.browsing.panelBorder

    SvgIcon {
        id: magnifier

        anchors {
            left: parent.left
            leftMargin: 16
            verticalCenter: parent.verticalCenter
        }
        name: "search"
        size: 20
        color: field.theme.secondaryText
    }

    Controls.TextField {
        id: input

        objectName: "searchInput"
        anchors {
            left: magnifier.right
            leftMargin: 10
            right: clearButton.visible ? clearButton.left : parent.right
            rightMargin: 10
            verticalCenter: parent.verticalCenter
        }
        background: null
        padding: 0
        color: field.theme.browsing.ink
        placeholderText: field.placeholderText
        placeholderTextColor: field.theme.secondaryText
        selectionColor: field.theme.primary
        selectedTextColor: field.theme.browsing.ink
        font.pixelSize: 16
        maximumLength: 200
        activeFocusOnTab: true
        Accessible.name: qsTr("Buscar")
        Accessible.description: field.placeholderText
        onTextEdited: field.edited(text)
        Keys.onDownPressed: field.downPressed()
    }

    Rectangle {
        id: clearButton

        objectName: "searchClear"
        anchors {
            right: parent.right
            rightMargin: 12
            verticalCenter: parent.verticalCenter
        }
        visible: input.text !== ""
        width: 28
        height: 28
        radius: 14
        color: clearHover.hovered ? field.theme.browsing.chipFillHover : field.theme.browsing.chipFill
        border.width: activeFocus ? 2 : 0
        border.color: field.theme.browsing.focusRing
        activeFocusOnTab: visible

        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Borrar búsqueda")
        Accessible.onPressAction: field.clearText()

        Keys.onPressed: event => {
            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
                return;
            event.accepted = true;
            if (!event.isAutoRepeat)
                field.clearText();
        }

        SvgIcon {
            anchors.centerIn: parent
            name: "x"
            size: 16
            color: field.theme.browsing.ink
        }
        HoverHandler {
            id: clearHover

            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            onTapped: field.clearText()
        }
    }
}
