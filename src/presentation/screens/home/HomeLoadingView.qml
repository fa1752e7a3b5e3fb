import QtQuick
import Zentu

// The animated logo, centred, while the catalogue loads; the drawn logo if the animation
// cannot be shown.
Item {
    id: loading

    property bool narrow: false

    objectName: "homeLoadingView"

    AnimatedImage {
        id: animation

        objectName: "loadingAnimation"
        anchors.centerIn: parent
        width: loading.narrow ? 200 : 260
        height: width
        source: "qrc:/qt/qml/Zentu/assets/images/logo.webp"
        fillMode: Image.PreserveAspectFit
        playing: visible
        visible: status !== Image.Error
    }

    ZentuLogo {
        anchors.centerIn: parent
        visible: animation.status === Image.Error
        size: loading.narrow ? 80 : 100
        withWordmark: false
    }
}
