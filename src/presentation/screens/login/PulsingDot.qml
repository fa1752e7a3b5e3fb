import QtQuick
import Zentu

// The small status dot of the sign-in page: green and scaled by the page's pulse while it
// waits, red and still when there is nothing to wait for.
Rectangle {
    property real pulse: 1
    property bool waiting: true

    width: 8
    height: 8
    radius: 4
    color: waiting ? AppleTvTheme.darkTheme.success : AppleTvTheme.darkTheme.danger
    scale: waiting ? pulse : 1
}
