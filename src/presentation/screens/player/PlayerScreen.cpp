/*
 * Runs one playback page from open() to close(). Opening connects the player's signals, starts the
 * progress timer and begins resolving the stream; the player's reports then land in slots that
 * store them and emit the page's own signals. The constructor chains those signals to the values
 * derived from them, such as the spinner, the labels and the media session. Closing saves the
 * progress before the player is disposed, and _isOpen makes late events and repeated calls
 * harmless.
 */
#include "PlayerScreen.h"

#include "MediaSession.h"
#include "MpvPlayer.h"
#include "PageNavigator.h"
#include "PipService.h"
#include "WindowFrameController.h"

#include <cmath>

namespace zentu {

namespace {

// Wraps each item in a QVariant so that QML can read the typed list as a plain array.
template <typename T>
QVariantList toValues(const QList<T> &items) {
    QVariantList values;
    values.reserve(items.size());
    for (const T &item : items)
        values.append(QVariant::fromValue(item));
    return values;
}

// An absent value becomes an invalid QVariant, which QML sees as undefined.
template <typename T>
QVariant toValue(const std::optional<T> &value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

// Only sets up timers and signal chains. The player and the connections to it wait for open(), so
// a page that is never opened starts no core from here.
PlayerScreen::PlayerScreen(QObject *parent)
    : QObject(parent) {
    _progressTimer.setInterval(kProgressInterval);
    connect(&_progressTimer, &QTimer::timeout, this, [this] {
        // The timer keeps ticking during a pause, but nothing is saved then; close() saves the
        // final position whatever the state.
        if (_isPlaying)
            _saveCurrentProgress();
    });
    _hideControlsTimer.setSingleShot(true);
    _hideControlsTimer.setInterval(kHideControlsDelay);
    connect(&_hideControlsTimer, &QTimer::timeout, this, [this] {
        // A timeout during a drag leaves the controls up. The timer is single-shot, so they stay
        // until something starts it again.
        if (!_isOpen || _isDraggingProgress)
            return;
        _showControls = false;
        emit controlsChanged();
    });
    _resumeToastTimer.setSingleShot(true);
    _resumeToastTimer.setInterval(kResumeToastDuration);
    connect(&_resumeToastTimer, &QTimer::timeout, this, [this] {
        if (!_isOpen)
            return;
        _resumeToastText.reset();
        emit resumeToastChanged();
    });
    _reopenTimer.setSingleShot(true);
    _reopenTimer.setTimerType(Qt::PreciseTimer);
    _reopenTimer.setInterval(kReopenDelay);
    connect(&_reopenTimer, &QTimer::timeout, this, [this] {
        // A single-shot timer is already inactive when it fires, and showBufferingSpinner() reads
        // isActive(), so the spinner has to be evaluated again here.
        emit bufferingSpinnerChanged();
        // An error set during the delay, or a page closed in it, cancels the re-open.
        if (_isOpen && !_errorMessage)
            static_cast<void>(_resolveAndStartStream(false));
    });
    _feedbackTimer.setSingleShot(true);
    // A coarse timer may end the toast up to 5 % early; it is shown its full time.
    _feedbackTimer.setTimerType(Qt::PreciseTimer);
    _feedbackTimer.setInterval(kFeedbackDuration);
    connect(&_feedbackTimer, &QTimer::timeout, this, [this] {
        if (!_isOpen)
            return;
        _feedbackText.reset();
        emit feedbackChanged();
    });
    _pipControlsTimer.setSingleShot(true);
    _pipControlsTimer.setInterval(kPipControlsDelay);
    connect(&_pipControlsTimer, &QTimer::timeout, this, [this] {
        if (!_isOpen || !_showPipControls)
            return;
        _showPipControls = false;
        emit controlsChanged();
    });
    // These three cover most of what showBufferingSpinner() reads. The position is left out
    // because it changes constantly; _onPosition() signals only when it moves to or from zero.
    connect(this, &PlayerScreen::sessionChanged, this, &PlayerScreen::bufferingSpinnerChanged);
    connect(this, &PlayerScreen::bufferingChanged, this, &PlayerScreen::bufferingSpinnerChanged);
    connect(this, &PlayerScreen::playingChanged, this, &PlayerScreen::bufferingSpinnerChanged);
    // What the overlay derives from the state follows it.
    for (auto signal : {&PlayerScreen::positionChanged, &PlayerScreen::durationChanged,
                        &PlayerScreen::bufferedPositionChanged, &PlayerScreen::controlsChanged})
        connect(this, signal, this, &PlayerScreen::progressChanged);
    for (auto signal : {&PlayerScreen::videoSizeChanged, &PlayerScreen::tracksChanged})
        connect(this, signal, this, &PlayerScreen::videoLabelsChanged);
    // The opening's button follows every move of the position, seeks and drags included.
    connect(this, &PlayerScreen::positionChanged, this, &PlayerScreen::_updateSkipIntro);
    connect(this, &PlayerScreen::durationChanged, this, &PlayerScreen::_updateIntroSpan);
    for (auto signal :
         {&PlayerScreen::positionChanged, &PlayerScreen::durationChanged,
          &PlayerScreen::nextEpisodeTriggeredChanged, &PlayerScreen::parametersChanged})
        connect(this, signal, this, &PlayerScreen::nextEpisodeWindowChanged);
    // The chain runs on: a change of controls or session emits pointerHiddenChanged, which in turn
    // calls _updatePointer().
    for (auto signal : {&PlayerScreen::controlsChanged, &PlayerScreen::sessionChanged})
        connect(this, signal, this, &PlayerScreen::pointerHiddenChanged);
    connect(this, &PlayerScreen::pointerHiddenChanged, this, &PlayerScreen::_updatePointer);
    // The desktop's media session follows what plays.
    for (auto signal : {&PlayerScreen::playingChanged, &PlayerScreen::sessionChanged,
                        &PlayerScreen::durationChanged, &PlayerScreen::parametersChanged,
                        &PlayerScreen::playbackRateChanged})
        connect(this, signal, this, &PlayerScreen::_updateMediaSession);
    // The session exists only between open() and close(), hence the null checks here and below.
    // Position changes go out as plain updates, while jumps are announced separately through
    // seeked.
    connect(this, &PlayerScreen::positionChanged, this, [this] {
        if (_mediaSession)
            _mediaSession->setPosition(_position);
    });
    connect(this, &PlayerScreen::seeked, this, [this](qint64 positionMs) {
        if (_mediaSession)
            _mediaSession->notifySeeked(positionMs);
    });
}

// A page destroyed while open still saves its progress and disposes its player; after an earlier
// close() this does nothing. The player is a child object, so it is still alive here.
PlayerScreen::~PlayerScreen() {
    close();
}

// --- Parameters ---

void PlayerScreen::setTitle(const QString &title) {
    // The parameters share one change signal, so an equal value returns early and spares
    // everything that listens to it.
    if (title == _title)
        return;
    _title = title;
    emit parametersChanged();
}

void PlayerScreen::setEpisodeTitle(const QString &episodeTitle) {
    if (episodeTitle == _episodeTitle)
        return;
    _episodeTitle = episodeTitle;
    emit parametersChanged();
}

void PlayerScreen::setStreamUrl(const QString &streamUrl) {
    if (streamUrl == _streamUrl)
        return;
    _streamUrl = streamUrl;
    emit parametersChanged();
}

void PlayerScreen::setImageUrl(const QString &imageUrl) {
    if (imageUrl == _imageUrl)
        return;
    _imageUrl = imageUrl;
    emit parametersChanged();
}

void PlayerScreen::setMediaId(const QString &mediaId) {
    if (mediaId == _mediaId)
        return;
    _mediaId = mediaId;
    emit parametersChanged();
}

void PlayerScreen::setMediaType(const QString &mediaType) {
    if (mediaType == _mediaType)
        return;
    _mediaType = mediaType;
    emit parametersChanged();
}

void PlayerScreen::setNextEpisodeTitle(const QString &nextEpisodeTitle) {
    if (nextEpisodeTitle == _nextEpisodeTitle)
        return;
    _nextEpisodeTitle = nextEpisodeTitle;
    emit parametersChanged();
}

// A fraction is cut off (1500.9 gives 1500) and text that is no number counts as absent. Zero
// stays a real value, which matters to open(): only an absent position makes it look up the saved
// progress.
void PlayerScreen::setStartPositionMs(const QVariant &startPositionMs) {
    std::optional<qint64> value;
    // undefined and null are "absent"; numbers from QML arrive as doubles.
    if (startPositionMs.isValid() && !startPositionMs.isNull()) {
        bool ok = false;
        const double number = startPositionMs.toDouble(&ok);
        // Casting NaN or infinity to an integer is undefined behaviour, so these also end up
        // absent.
        if (ok && std::isfinite(number))
            value = static_cast<qint64>(number);
    }
    if (value == _startPositionMs)
        return;
    _startPositionMs = value;
    emit parametersChanged();
}

QVariant PlayerScreen::startPositionValue() const {
    return _startPositionMs ? QVariant::fromValue(*_startPositionMs) : QVariant();
}

void PlayerScreen::setGenres(const QStringList &genres) {
    if (genres == _genres)
        return;
    _genres = genres;
    emit parametersChanged();
}

void PlayerScreen::setHasNextEpisode(bool present) {
    if (present == _hasNextEpisode)
        return;
    _hasNextEpisode = present;
    emit parametersChanged();
}

void PlayerScreen::setHasPreviousEpisode(bool present) {
    if (present == _hasPreviousEpisode)
        return;
    _hasPreviousEpisode = present;
    emit parametersChanged();
}

void PlayerScreen::setWindow(QWindow *window) {
    if (window == _window)
        return;
    _window = window;
    emit parametersChanged();
}

// --- State ---

MpvPlayer *PlayerScreen::player() {
    // Made on first use and owned by the page: it lives exactly as long as the page.
    if (!_player)
        _player = new MpvPlayer(this);
    return _player;
}

// Nothing stores the state; it is worked out from the fields, and the order of the tests is their
// priority. While a stream is being resolved again, an old error or address may still be set, yet
// the result is Resolving.
PlayerScreen::SessionState PlayerScreen::sessionState() const {
    if (_isResolving)
        return SessionState::Resolving;
    if (_needsLogin)
        return SessionState::SignIn;
    if (_errorMessage)
        return SessionState::Error;
    if (_resolvedStreamUrl)
        return SessionState::Playing;
    return SessionState::Idle;
}

// close() leaves the resolved address in place, so the state can still be Playing afterwards;
// _isOpen is what hides the video then.
bool PlayerScreen::videoShown() const {
    return _isOpen && sessionState() == SessionState::Playing;
}

bool PlayerScreen::showBufferingSpinner() const {
    if (sessionState() != SessionState::Playing)
        return false;
    // An automatic re-open is on its way: the viewer sees it is being handled.
    return _isBuffering || (_isPlaying && _position == 0) || _reopenTimer.isActive();
}

QVariantList PlayerScreen::audioTrackValues() const {
    return toValues(_audioTracks);
}

QVariantList PlayerScreen::subtitleTrackValues() const {
    return toValues(_subtitleTracks);
}

QVariant PlayerScreen::currentAudioTrackValue() const {
    return toValue(_currentAudioTrack);
}

QVariant PlayerScreen::currentSubtitleTrackValue() const {
    return toValue(_currentSubtitleTrack);
}

// Since the state is derived, code that changes one of its fields has to announce it.
void PlayerScreen::_setSessionChanged() {
    emit sessionChanged();
}

// --- Opening and closing ---

void PlayerScreen::open() {
    // A second call while open would connect the player's signals twice, and each report would
    // then be handled twice.
    if (_isOpen)
        return;
    _isOpen = true;
    // Pages pushed after this one cover it.
    _pageDepthAtOpen = PageNavigator::instance()->depth();
    // The desktop has no system bars to hide: the immersive mode of phones is a no-op here.
    if (_startPositionMs && *_startPositionMs > kResumeThresholdMs)
        _pendingResumeMs = _startPositionMs;
    // A start position given by the opener (even a small one) is the opener's choice: the
    // saved progress is not consulted then.
    if (!_startPositionMs)
        _checkSavedResume();
    // Connected before the stream is resolved, so no report about the load can be missed.
    _subscribe();
    _progressTimer.start();
    // PipService keeps this listener apart from the page's lifetime. The QPointer turns null when
    // the page is destroyed, and the call then does nothing.
    PipService::setPipModeListener([self = QPointer<PlayerScreen>(this)](bool inPip) {
        if (self)
            self->_onPipModeChanged(inPip);
    });
    _configureBuffering();
    _publishMediaSession();
    static_cast<void>(_resolveAndStartStream(false));
    emit sessionChanged();
}

// Calling player() creates the player if nothing has asked for it yet. close() drops all these
// connections with a single disconnect.
void PlayerScreen::_subscribe() {
    MpvPlayer *p = player();
    connect(p, &MpvPlayer::positionChanged, this, &PlayerScreen::_onPosition);
    connect(p, &MpvPlayer::durationChanged, this, &PlayerScreen::_onDuration);
    connect(p, &MpvPlayer::playingChanged, this, &PlayerScreen::_onPlaying);
    connect(p, &MpvPlayer::bufferingChanged, this, &PlayerScreen::_onBuffering);
    connect(p, &MpvPlayer::bufferEndChanged, this, &PlayerScreen::_onBufferEnd);
    connect(p, &MpvPlayer::errorOccurred, this, &PlayerScreen::_handlePlayerError);
    connect(p, &MpvPlayer::tracksChanged, this, &PlayerScreen::_onTracks);
    connect(p, &MpvPlayer::selectedTracksChanged, this, &PlayerScreen::_onSelectedTracks);
    connect(p, &MpvPlayer::rateChanged, this, &PlayerScreen::_onRate);
    connect(p, &MpvPlayer::videoWidthChanged, this, &PlayerScreen::_onVideoWidth);
    connect(p, &MpvPlayer::videoHeightChanged, this, &PlayerScreen::_onVideoHeight);
    connect(p, &MpvPlayer::chaptersChanged, this, &PlayerScreen::_onChapters);
}

// The order matters: progress is saved while the page still counts as open and the player still
// has its core, and only then is everything taken down.
void PlayerScreen::close() {
    if (!_isOpen)
        return;
    WindowFrameController::instance()->setFullScreen(false);
    // Also when paused, or stopped by an error: the last known position is kept.
    _saveCurrentProgress();
    // From here the player slots return early, and a handler of the signals below that calls
    // close() again gets no further than the first test.
    _isOpen = false;
    _updatePointer();
    _progressTimer.stop();
    _feedbackTimer.stop();
    _pipControlsTimer.stop();
    _hideControlsTimer.stop();
    _resumeToastTimer.stop();
    _reopenTimer.stop();
    if (_speedSheetOpen) {
        _speedSheetOpen = false;
        emit speedSheetChanged();
    }
    if (_trackSheetOpen) {
        _trackSheetOpen = false;
        emit trackSheetChanged();
    }
    // Disconnected before dispose(), so whatever the player emits while shutting down does not
    // reach the page. The video item's own connection to disposed stays and lets the renderer
    // release the core.
    if (_player)
        disconnect(_player, nullptr, this, nullptr);
    if (_isFullscreen)
        _exitNativeFullScreen();
    if (_isPipMode)
        static_cast<void>(PipService::exitPip());
    // Lets go of the core now; the player object itself remains until the page is destroyed.
    if (_player)
        _player->dispose();
    // The desktop's media controls forget the page.
    _mediaSession.reset();
    // (Phones would get their edge-to-edge bars back here; the desktop has none.)
    emit sessionChanged();
}

void PlayerScreen::_exitNativeFullScreen() {
    // Only the full-screen bit is cleared, so a window that was also maximised keeps that state.
    if (_window)
        _window->setWindowStates(_window->windowStates() & ~Qt::WindowFullScreen);
}

void PlayerScreen::_closePage(const QVariant &result) {
    // Read before close() clears it. Going back twice therefore emits closed and pops the page
    // only once.
    const bool wasOpen = _isOpen;
    close();
    if (!wasOpen)
        return;
    // Emitted before the top page is checked, so a page that a handler pushes in response is not
    // popped by mistake.
    emit closed(result);
    // Only this page's own entry: never a page someone opened over it.
    if (PageNavigator::instance()->topPage() == kPlayerPage)
        PageNavigator::instance()->pop(result);
}

void PlayerScreen::goBack() {
    // The invalid result tells a plain return from kNextResult and kPreviousResult.
    _closePage({});
}

void PlayerScreen::playNextEpisode() {
    if (_hasNextEpisode)
        _closePage(kNextResult);
}

void PlayerScreen::playPreviousEpisode() {
    if (_hasPreviousEpisode)
        _closePage(kPreviousResult);
}

void PlayerScreen::toggleControls() {
    if (_isOpen)
        _toggleControls();
}

// --- Player events: each does nothing once the page is closed ---

void PlayerScreen::_onPosition(qint64 positionMs) {
    // During a drag the position belongs to the viewer's hand; the player's reports would pull the
    // thumb back. The check for the next episode is skipped as well.
    if (!_isOpen || _isDraggingProgress)
        return;
    // Taken before the new value is stored. Going from 0 to 250 updates the spinner, going from
    // 250 to 500 does not.
    const bool wasZero = _position == 0;
    _position = positionMs;
    emit positionChanged();
    if (wasZero != (_position == 0))
        emit bufferingSpinnerChanged();
    _maybeStartNextEpisode(positionMs);
}

void PlayerScreen::_onDuration(qint64 durationMs) {
    if (!_isOpen)
        return;
    _duration = durationMs;
    emit durationChanged();
    // A pending resume waits for the duration to arrive. The duration can be reported again later,
    // and _resumeApplied keeps such a report from seeking a second time.
    if (!_resumeApplied && _pendingResumeMs)
        _triggerResumeSeek();
}

void PlayerScreen::_onPlaying(bool playing) {
    if (!_isOpen)
        return;
    // Compared with the old value before it is overwritten, so a repeated report of playing does
    // not count as a start.
    const bool started = playing && !_isPlaying;
    _isPlaying = playing;
    // Playback has begun, so the earlier failed attempts no longer count and a later failure
    // starts from zero again.
    if (playing && _openRetryCount != 0) {
        _openRetryCount = 0;
        emit sessionChanged();
    }
    emit playingChanged();
    // Resumed with the overlay up: it hides again like any overlay over a playing video.
    if (started && _showControls && !_hideControlsTimer.isActive())
        _resetHideControlsTimer();
}

void PlayerScreen::_onBuffering(bool buffering) {
    if (!_isOpen)
        return;
    _isBuffering = buffering;
    emit bufferingChanged();
}

void PlayerScreen::_onBufferEnd(qint64 positionMs) {
    if (!_isOpen)
        return;
    _bufferedPosition = positionMs;
    emit bufferedPositionChanged();
}

void PlayerScreen::_onTracks(const QList<PlayerTrack> &audio, const QList<PlayerTrack> &subtitles) {
    if (!_isOpen)
        return;
    // Only the stream's own tracks: libmpv's "auto" and "no" choices at the head of its lists
    // are no tracks. Kept, they would be named and counted as tracks, A would reach "no" and
    // silence the sound, and S would swing between "auto" and "no" without ever reaching a
    // subtitle. Subtitles are switched off through the sheet's one "Desactivados" tile and
    // the "off" step of S instead.
    const auto real = [](const QList<PlayerTrack> &tracks) {
        // From "auto", "no", "1" and "2" only "1" and "2" are kept, in the same order.
        QList<PlayerTrack> kept;
        for (const PlayerTrack &track : tracks)
            if (track.id != QLatin1String("auto") && track.id != QLatin1String("no"))
                kept.append(track);
        return kept;
    };
    _audioTracks = real(audio);
    _subtitleTracks = real(subtitles);
    // Emitted once both lists are stored, so listeners never see new audio tracks beside old
    // subtitles.
    emit tracksChanged();
    // The lists can arrive empty before the file's tracks are known. The remembered choice stays
    // pending until there is a real track to match it against.
    if (_trackChoicePending && (!_audioTracks.isEmpty() || !_subtitleTracks.isEmpty()))
        _applyRememberedTracks();
}

void PlayerScreen::_onSelectedTracks(const std::optional<PlayerTrack> &audio,
                                     const std::optional<PlayerTrack> &subtitle) {
    if (!_isOpen)
        return;
    // An absent track is stored as such and reads as undefined in QML.
    _currentAudioTrack = audio;
    _currentSubtitleTrack = subtitle;
    emit tracksChanged();
}

void PlayerScreen::_onRate(double rate) {
    if (!_isOpen)
        return;
    // Taken from the player's report, not from what was requested, so the page shows the rate
    // actually in force.
    _playbackRate = rate;
    emit playbackRateChanged();
}

void PlayerScreen::_onVideoWidth(int width) {
    if (!_isOpen || width <= 0)
        return;
    // A width of 0 means unknown and was turned away above, so the last real size stays. Width and
    // height arrive separately: a change from 1920 x 1080 to 1280 x 720 can pass through 1280 x
    // 1080, and listeners must accept such a mixed size.
    _videoWidth = width;
    emit videoSizeChanged();
}

void PlayerScreen::_onVideoHeight(int height) {
    if (!_isOpen || height <= 0)
        return;
    _videoHeight = height;
    emit videoSizeChanged();
}

} // namespace zentu
