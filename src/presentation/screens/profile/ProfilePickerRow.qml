import QtQuick
import Zentu

// The picker's row: a card per profile and the add card, centred, scrolling sideways when
// wider than the page. The arrow keys move between the cards; the focused card is brought
// into view.
Flickable {
    id: row

    property ProfilePickerScreen screen
    property real sidePadding: 24
    property real spacing: 28

    // The card to give the keyboard to first: the active profile's, else the first.
    function focusFirstCard() {
        const cards = _cards();
        if (cards.length === 0)
            return;
        const active = cards.find(card => card.isActive === true);
        (active || cards[0]).forceActiveFocus(Qt.TabFocusReason);
    }

    function _cards() {
        const cards = [];
        for (let i = 0; i < repeater.count; ++i)
            cards.push(repeater.itemAt(i));
        if (addCard.visible)
            cards.push(addCard);
        return cards;
    }

    function _step(from, delta) {
        const cards = _cards();
        const next = cards[cards.indexOf(from) + delta];
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason);
    }

    function _reveal(card) {
        const left = cardRow.x + card.x;
        const maxX = Math.max(0, contentWidth - width);
        if (left - sidePadding < contentX)
            contentX = Math.max(0, left - sidePadding);
        else if (left + card.width + sidePadding > contentX + width)
            contentX = Math.min(maxX, left + card.width + sidePadding - width);
    }

    objectName: "profileRow"
    contentWidth: Math.max(width, cardRow.implicitWidth + 2 * sidePadding)
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    interactive: contentWidth > width
    boundsBehavior: Flickable.StopAtBounds

    Behavior on contentX  {
        enabled: !row.moving
        NumberAnimation {
            duration: AppleTvTheme.darkTheme.profiles.sheetMs
            easing.type: Easing.OutCubic
        }
    }

    Row {
        id: cardRow

        x: (row.contentWidth - implicitWidth) / 2
        y: 16
        spacing: row.spacing

        Repeater {
            id: repeater

            model: row.screen.profiles

            ProfilePickerCard {
                required property var modelData
                required property int index

                objectName: "profileCard" + index
                profile: modelData
                isActive: modelData.id === row.screen.activeProfileId
                isManaging: row.screen.isManaging
                onActivated: row.screen.selectProfile(index)
                onActiveFocusChanged: if (activeFocus)
                    row._reveal(this)
                Keys.onLeftPressed: row._step(this, -1)
                Keys.onRightPressed: row._step(this, 1)
            }
        }

        ProfilePickerAddCard {
            id: addCard

            objectName: "addProfileCard"
            visible: row.screen.canAddProfile
            onActivated: row.screen.openCreateProfile()
            onActiveFocusChanged: if (activeFocus)
                row._reveal(this)
            Keys.onLeftPressed: row._step(this, -1)
            Keys.onRightPressed: row._step(this, 1)
        }
    }
}
