import QtQuick
import Zentu

// The full-window player page. The artwork lies behind the loading, sign-in and error
// views; once the stream plays, the video (with its subtitles and buffering spinner) takes
// its place, under the overlay of controls, the toasts, the next-episode window and the
// speed sheet. Its logic is PlayerScreen.
// Opened through PageNavigator as "PlayerScreenView"; it hands back "next" or "previous"
// when it closes to play that episode, nothing otherwise.
FocusScope {
    id: view

    property string title
    property string episodeTitle
    property string streamUrl
    property string imageUrl
    property string mediaId
    property string mediaType: "movie"
    property string nextEpisodeTitle
    property var startPositionMs
    property var genres: []
    property bool hasNextEpisode: false
    property bool hasPreviousEpisode: false

    readonly property alias screen: screen

    objectName: "playerScreenView"
    focus: true

    PlayerScreen {
        id: screen

        title: view.title
        episodeTitle: view.episodeTitle
        streamUrl: view.streamUrl
        imageUrl: view.imageUrl
        mediaId: view.mediaId
        mediaType: view.mediaType
        nextEpisodeTitle: view.nextEpisodeTitle
        startPositionMs: view.startPositionMs
        genres: view.genres
        hasNextEpisode: view.hasNextEpisode
        hasPreviousEpisode: view.hasPreviousEpisode
        window: view.Window.window
    }

    Component.onCompleted: {
        screen.open();
        // The page under this one may still hold the keyboard; the page is in the window
        // only once its loader has placed it.
        Qt.callLater(() => view.forceActiveFocus());
    }
    Component.onDestruction: screen.close()

    // Every key of the page goes through the page's key table, whichever of its controls
    // holds the keyboard (a focused button keeps its own Enter and Space).
    Keys.onPressed: event => {
        if (screen.handleKey(event.key, event.modifiers, event.text, event.isAutoRepeat))
            event.accepted = true;
    }

    Rectangle {
        anchors.fill: parent
        color: AppleTvTheme.darkTheme.pageBackground
    }

    PlayerBackdrop {
        anchors.fill: parent
        visible: !screen.videoShown
        imageUrl: view.imageUrl
    }

    MpvVideoView {
        id: video

        objectName: "playerVideo"
        anchors.fill: parent
        visible: screen.videoShown
        player: screen.player
        cover: screen.isPipMode

        Accessible.role: Accessible.Animation
        Accessible.name: view.title
    }

    KeepScreenAwake {
        active: screen.videoShown
    }

    // Moving the pointer over the page shows the controls (and keeps them up); the pointer
    // hides with them.
    HoverHandler {
        objectName: "playerPointer"
        onPointChanged: screen.pointerMoved(point.position.x, point.position.y)
    }

    // A tap on the video shows or hides the controls; a double tap toggles full screen.
    Item {
        objectName: "playerTapArea"
        anchors.fill: parent
        // The small picture-in-picture window has its own controls.
        enabled: screen.videoShown && !screen.isPipMode

        TapHandler {
            onSingleTapped: screen.toggleControls()
            onDoubleTapped: screen.toggleFullscreen()
        }
    }

    Rectangle {
        objectName: "playerBufferingSpinner"
        anchors.centerIn: parent
        width: PlayerTheme.spinnerBackdropSize
        height: PlayerTheme.spinnerBackdropSize
        radius: width / 2
        color: PlayerTheme.spinnerBackdrop
        visible: screen.showBufferingSpinner

        PlayerSpinner {
            anchors.centerIn: parent
        }
    }

    Loader {
        id: stateView

        objectName: "playerStateView"
        anchors.fill: parent
        focus: true
        sourceComponent: {
            switch (screen.sessionState) {
            case PlayerScreen.Resolving:
                return resolvingView;
            case PlayerScreen.SignIn:
                return signInView;
            case PlayerScreen.Error:
                return errorView;
            default:
                return null;
            }
        }
        // The panel's first button takes the keyboard when a panel appears.
        onLoaded: if (view.activeFocus || view.focus)
            item.forceActiveFocus()
    }

    Component {
        id: resolvingView

        PlayerResolvingView {
            title: view.title
        }
    }

    Component {
        id: signInView

        FocusScope {
            PlayerSignInPanel {
                onSignIn: screen.openLogin()
                onBack: screen.goBack()
            }
        }
    }

    Component {
        id: errorView

        FocusScope {
            PlayerErrorPanel {
                message: screen.errorMessage
                onRetry: screen.retry()
                onBack: screen.goBack()
            }
        }
    }

    PlayerOverlay {
        id: overlay

        anchors.fill: parent
        visible: screen.videoShown && !screen.isPipMode && opacity > 0
        shown: screen.videoShown && !screen.isPipMode && screen.showControls
        screen: screen
        backdrop: video
        // The keyboard stays with the page when the controls it was on fade away.
        onShownChanged: if (!shown && overlay.activeFocus)
            view.forceActiveFocus()
    }

    PlayerSubtitles {
        anchors.fill: parent
        // Over the overlay's shading, which would grey the text, and above the bottom bar
        // while the controls are up.
        anchors.bottomMargin: overlay.shown ? overlay.bottomReserve : 0
        anchors.leftMargin: PlayerTheme.subtitleSidePadding
        anchors.rightMargin: PlayerTheme.subtitleSidePadding
        text: screen.videoShown ? screen.player.subtitleText : ""
        textSize: screen.isPipMode ? PlayerTheme.pipSubtitleSize : PlayerTheme.subtitleStyle.size
    }

    PlayerResumeToast {
        anchors.horizontalCenter: parent.horizontalCenter
        y: PlayerTheme.resumeToastTop
        text: screen.isPipMode ? "" : screen.resumeToastText
    }

    PlayerActionToast {
        anchors.centerIn: parent
        text: screen.feedbackText
    }

    PlayerNextEpisodeWindow {
        id: nextEpisode

        objectName: "playerNextEpisode"
        visible: screen.nextEpisodeDue && !screen.isPipMode && screen.videoShown
        anchors.right: parent.right
        anchors.rightMargin: PlayerOverlayLayout.nextEpisodeSideMargin(view.width)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: PlayerOverlayLayout.nextEpisodeBottomMargin(view.width, view.height, screen.showControls, nextEpisode.height)
        maxWidth: Math.min(PlayerOverlayLayout.nextEpisodeMaxWidth(view.width), view.width - 2 * PlayerOverlayLayout.nextEpisodeSideMargin(view.width))
        screen: screen
        backdrop: video
    }

    PlayerSkipIntroButton {
        id: skipIntro

        // The next-episode window takes the same corner; it wins.
        visible: screen.showSkipIntro && !screen.isPipMode && screen.videoShown && !nextEpisode.visible
        anchors.right: parent.right
        anchors.rightMargin: PlayerOverlayLayout.nextEpisodeSideMargin(view.width)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: PlayerOverlayLayout.nextEpisodeBottomMargin(view.width, view.height, screen.showControls, skipIntro.height)
        screen: screen
        backdrop: video
        // Gone with the keyboard on it: the keyboard goes back to the page.
        onVisibleChanged: if (!visible && activeFocus)
            view.forceActiveFocus()
    }

    PlayerPipOverlay {
        anchors.fill: parent
        visible: screen.isPipMode && screen.videoShown
        screen: screen
        backdrop: video
    }

    PlayerSpeedSheet {
        anchors.fill: parent
        screen: screen
        backdrop: video
        // Closed, the keyboard goes back to the page.
        onOpenChanged: if (!open)
            view.forceActiveFocus()
    }

    PlayerTrackSheet {
        anchors.fill: parent
        screen: screen
        backdrop: video
        onOpenChanged: if (!open)
            view.forceActiveFocus()
    }

    // Only while no video is shown: over the video the overlay's top bar has its own.
    PlayerBackButton {
        objectName: "playerPanelBackButton"
        x: 24
        y: 20
        opacity: screen.videoShown ? 0 : 1
        visible: opacity > 0
        onActivated: screen.goBack()

        Behavior on opacity  {
            NumberAnimation {
                duration: PlayerTheme.fadeDuration
            }
        }
    }
}
