import QtQuick
import Zentu

// An image from the web, for every screen: the placeholder while it loads, the picture
// (covering the box, cropped as `alignment` says, decoded at memCacheWidth ×
// memCacheHeight pixels) once it is there, the error view when there is none. Every change
// cross-fades over 250 ms.
Item {
    id: root

    property string imageUrl
    property int alignment: Qt.AlignCenter
    property int memCacheWidth: 0
    // 0: keep the picture's aspect ratio.
    property int memCacheHeight: 0
    // Shown while loading / when there is no image; the defaults when null.
    property Component placeholder: null
    property Component errorView: null

    readonly property int status: imageRequest.status

    clip: true

    NetworkImageRequest {
        id: imageRequest
        imageUrl: root.imageUrl
        memCacheWidth: root.memCacheWidth
        memCacheHeight: root.memCacheHeight
        alignment: root.alignment
        onImageDecoded: image => {
            // The new picture goes to the hidden frame, so the old one can fade out.
            root._frontIsB = !root._frontIsB;
            root._front().image = image;
        }
        onImageRestored: image => root._front().image = image
    }

    property bool _frontIsB: false
    readonly property bool _ready: imageRequest.status === NetworkImageRequest.Ready

    function _front() {
        return root._frontIsB ? frameB : frameA;
    }

    // A frame keeps only its texture, which goes if the scene graph is rebuilt. The shown
    // picture is decoded again; the one fading out is not needed any more.
    function _restore(frame) {
        if (frame === root._front())
            imageRequest.restore();
        else
            frame.clear();
    }

    component FadeLayer: Item {
        id: layer

        property bool shown: false
        // Read when the state changes (not bound), so it is never a step behind.
        property NetworkImageRequest request

        anchors.fill: parent
        // Set by hand, not bound: a binding would jump to the end before the fade starts.
        opacity: 0
        visible: opacity > 0

        Component.onCompleted: opacity = shown ? 1 : 0
        onShownChanged: {
            fade.stop();
            if (!layer.request || !layer.request.animateChanges) {
                opacity = shown ? 1 : 0;
                return;
            }
            fade.from = opacity;
            fade.to = shown ? 1 : 0;
            // The incoming view eases out, the outgoing one eases in.
            fade.easing.type = shown ? Easing.OutCubic : Easing.InCubic;
            fade.start();
        }

        NumberAnimation {
            id: fade
            target: layer
            property: "opacity"
            duration: AppleTvTheme.darkTheme.motion.imageFade
        }
    }

    FadeLayer {
        request: imageRequest
        objectName: "networkImagePlaceholder"
        shown: imageRequest.status === NetworkImageRequest.Loading

        Loader {
            anchors.fill: parent
            active: parent.visible
            sourceComponent: root.placeholder ? root.placeholder : defaultPlaceholder
        }
    }

    FadeLayer {
        request: imageRequest
        objectName: "networkImageError"
        shown: imageRequest.status === NetworkImageRequest.Failed

        Loader {
            anchors.fill: parent
            active: parent.visible
            sourceComponent: root.errorView ? root.errorView : defaultErrorView
        }
    }

    FadeLayer {
        request: imageRequest
        shown: root._ready && !root._frontIsB

        NetworkImageItem {
            id: frameA
            objectName: "networkImageFrameA"
            anchors.fill: parent
            alignment: root.alignment
            onPictureNeeded: root._restore(this)
        }
    }

    FadeLayer {
        request: imageRequest
        shown: root._ready && root._frontIsB

        NetworkImageItem {
            id: frameB
            objectName: "networkImageFrameB"
            anchors.fill: parent
            alignment: root.alignment
            onPictureNeeded: root._restore(this)
        }
    }

    Component {
        id: defaultPlaceholder

        Rectangle {
            color: AppleTvTheme.darkTheme.surfaces.placeholder

            SvgIcon {
                anchors.centerIn: parent
                name: "film"
                size: 26
                color: AppleTvTheme.darkTheme.ink.primary
                opacity: 0.2
            }
        }
    }

    Component {
        id: defaultErrorView

        Rectangle {
            color: AppleTvTheme.darkTheme.surfaces.imageError

            SvgIcon {
                anchors.centerIn: parent
                name: "film"
                size: 32
                color: AppleTvTheme.darkTheme.ink.secondary
            }
        }
    }
}
