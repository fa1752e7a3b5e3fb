import QtQuick
import QtQuick.Window
import Zentu

// A Lucide outline icon by name, drawn sharp at its size in any colour.
Image {
    property string name
    property color color: AppleTvTheme.darkTheme.ink.primary
    property real size: 24
    property real strokeWidth: 2

    width: size
    height: size
    fillMode: Image.PreserveAspectFit
    smooth: true
    sourceSize: Qt.size(Math.ceil(size * Screen.devicePixelRatio), Math.ceil(size * Screen.devicePixelRatio))
    source: name === "" ? "" : SvgIcons.iconUrl(name, color, strokeWidth)
}
