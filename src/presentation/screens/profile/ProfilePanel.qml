import QtQuick
import Zentu

// A rounded translucent card of the account page. Over the page's black, a blurred backdrop
// would look the same as this tint and cost a frame of blur for every scroll step.
Rectangle {
    readonly property var account: AppleTvTheme.darkTheme.account

    radius: account.panelRadius
    color: account.panel
    border.color: account.panelBorder
    border.width: 1
}
