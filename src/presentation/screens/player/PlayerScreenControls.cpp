// The keyboard and the overlay's controls: play/pause, seeking, volume, speed, full screen,
// the overlay's visibility, the action toast, the progress drag and the speed sheet; and
// what the overlay derives from the session (labels, progress, the next-episode window).
#include "PlayerScreen.h"

#include "LogCategories.h"
#include "MpvPlayer.h"
#include "PlayerWindowChanges.h"
#include "WindowFrameController.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <coroutine>
#include <memory>
#include <utility>

namespace zentu {

// --- Keys ---

namespace {
// Keys held with these belong to the app's own shortcuts.
constexpr int kAppModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
} // namespace

void PlayerScreen::_escape() {
    // The innermost state first: the small window, then full screen, then the page.
    if (_isPipMode)
        _togglePip();
    else if (_isFullscreen)
        static_cast<void>(_toggleFullscreen());
    else
        goBack();
}

bool PlayerScreen::handleKey(int key, int modifiers, const QString &text, bool autoRepeat) {
    return _handleKeyEvent(key, modifiers, text, autoRepeat);
}

bool PlayerScreen::_handleKeyEvent(int key, int modifiers, const QString &text, bool autoRepeat) {
    // A held key acts once.
    if (!_isOpen || autoRepeat)
        return false;
    const bool isEscape = key == Qt::Key_Escape || key == Qt::Key_Back;
    // A sheet closes before the page does.
    if (isEscape && _speedSheetOpen) {
        closeSpeedSheet();
        return true;
    }
    if (isEscape && _trackSheetOpen) {
        closeTrackSheet();
        return true;
    }
    // The loading, sign-in and error views know the way back and full screen; Escape leaves
    // full screen before it leaves the page, as it does while the title plays.
    if (sessionState() != SessionState::Playing) {
        if (key == Qt::Key_F && (modifiers & kAppModifiers) == 0) {
            if (!_isPipMode)
                static_cast<void>(_toggleFullscreen());
            return true;
        }
        if (!isEscape)
            return false;
        _escape();
        return true;
    }
    // Brackets are typed with AltGr on many layouts: they are known by their text.
    if (key == Qt::Key_BracketRight || text == QLatin1String("]")) {
        _cycleSpeed(false);
        return true;
    }
    if (key == Qt::Key_BracketLeft || text == QLatin1String("[")) {
        _cycleSpeed(true);
        return true;
    }
    // Shortcuts with Ctrl, Alt or Meta belong to the app, not to the player.
    if ((modifiers & kAppModifiers) != 0)
        return false;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // While the opening plays, Enter takes "Saltar intro", as a remote's OK would.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && _showSkipIntro && !_isPipMode) {
            skipIntro();
            return true;
        }
        const bool wasPlaying = _isPlaying;
        _togglePlayPause();
        _showFeedback(wasPlaying ? tr("Pausa") : tr("Reproducir"));
        return true;
    }
    case Qt::Key_Right:
        _seekRelative(kSeekStepSeconds);
        _showFeedback(tr("+10s"));
        return true;
    case Qt::Key_Left:
        _seekRelative(-kSeekStepSeconds);
        _showFeedback(tr("-10s"));
        return true;
    case Qt::Key_Up:
        _adjustVolume(kVolumeStep);
        return true;
    case Qt::Key_Down:
        _adjustVolume(-kVolumeStep);
        return true;
    // Letters come by their logical key, the same in either case.
    case Qt::Key_M:
        _toggleMute();
        return true;
    case Qt::Key_F:
        // The small picture-in-picture window is not made to cover the screen: the window
        // host would take it for the window manager restoring it, half-way through.
        if (!_isPipMode)
            static_cast<void>(_toggleFullscreen());
        return true;
    case Qt::Key_P:
        _togglePip();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Back:
        _escape();
        return true;
    case Qt::Key_MediaTogglePlayPause:
        _togglePlayPause();
        return true;
    case Qt::Key_MediaPlay:
        player()->play();
        _showFeedback(tr("Reproducir"));
        return true;
    case Qt::Key_MediaPause:
        player()->pause();
        _showFeedback(tr("Pausa"));
        return true;
    case Qt::Key_MediaNext:
        // Without a next episode the key is left to whoever else wants it.
        if (!_hasNextEpisode)
            return false;
        playNextEpisode();
        return true;
    case Qt::Key_MediaPrevious:
        if (!_hasPreviousEpisode)
            return false;
        playPreviousEpisode();
        return true;
    case Qt::Key_A:
        _cycleAudioTrack();
        return true;
    case Qt::Key_S:
        _cycleSubtitleTrack();
        return true;
    default:
        return false;
    }
}

// --- Playback ---

void PlayerScreen::_togglePlayPause() {
    player()->togglePause();
    _setShowControls(true);
    _resetHideControlsTimer();
}

void PlayerScreen::_seekRelative(int seconds) {
    _seekTo(_position + qint64(seconds) * 1000);
}

void PlayerScreen::_seekTo(qint64 positionMs) {
    const qint64 target = std::clamp<qint64>(positionMs, 0, std::max<qint64>(0, _duration));
    player()->seek(target);
    // The bar jumps at once; the player confirms later.
    _position = target;
    emit positionChanged();
    emit bufferingSpinnerChanged();
    emit seeked(target);
    _setShowControls(true);
    _resetHideControlsTimer();
}

void PlayerScreen::_adjustVolume(double delta) {
    const double volume = std::clamp(player()->volume() + delta * 100, 0.0, 100.0);
    player()->setVolume(volume);
    // 0.1 steps in floating point land a hair below the whole number they mean.
    const auto shown = static_cast<int>(std::floor(volume + 1e-6));
    _showFeedback(tr("Volumen: %1%").arg(shown));
    _showControlsTemporarily();
}

void PlayerScreen::_toggleMute() {
    // The volume before muting is not remembered: unmuting always gives full volume.
    if (player()->volume() == 0) {
        player()->setVolume(kUnmutedVolume);
        _showFeedback(tr("Sonido activado"));
    } else {
        player()->setVolume(0);
        _showFeedback(tr("Silenciado"));
    }
    _showControlsTemporarily();
}

void PlayerScreen::_cycleSpeed(bool reverse) {
    // A rate set elsewhere, outside the list, counts as normal speed.
    const qsizetype index = speedIndex() < 0 ? 2 : speedIndex();
    const qsizetype count = qsizetype(kSpeeds.size());
    const qsizetype next = reverse ? (index + count - 1) % count : (index + 1) % count;
    _setSpeed(kSpeeds.at(std::size_t(next)));
}

void PlayerScreen::_setSpeed(double rate) {
    player()->setRate(rate);
    _playbackRate = rate;
    emit playbackRateChanged();
    _showFeedback(tr("Velocidad: %1x").arg(formatRate(rate)));
}

QString PlayerScreen::formatRate(double rate) {
    QString text = QString::number(rate, 'g', 6);
    if (!text.contains(u'.'))
        text += QLatin1String(".0");
    return text;
}

// --- Full screen ---

void PlayerScreen::toggleFullscreen() {
    if (_isOpen && !_isPipMode)
        static_cast<void>(_toggleFullscreen());
}

QCoro::Task<void> PlayerScreen::_toggleFullscreen() {
    // One change at a time: a second request while the window manager works is dropped.
    if (_isChangingFullscreen)
        co_return;
    _isChangingFullscreen = true;
    QPointer<PlayerScreen> self(this);
    QPointer<QWindow> window(_window);
    const bool entering = !_isFullscreen;
    auto change = changeNativeFullScreen(window, entering);
    const std::optional<QString> failure = co_await change;
    if (!self || !_isOpen) {
        // The page closed meanwhile, having already given the window its frame back: a
        // late entry must not leave the page under it covering the screen without one.
        if (entering) {
            setNativeFullScreen(window, false);
            WindowFrameController::instance()->setFullScreen(false);
        }
        if (self)
            _isChangingFullscreen = false;
        co_return;
    }
    _isChangingFullscreen = false;
    if (failure) {
        qCWarning(lcPlayer).noquote()
            << QString::fromUtf8("Error al alternar pantalla completa: ") + *failure;
        co_return;
    }
    WindowFrameController::instance()->setFullScreen(entering);
    _isFullscreen = entering;
    emit controlsChanged();
    _showFeedback(entering ? tr("Pantalla completa") : tr("Ventana normal"));
}

// --- The overlay ---

void PlayerScreen::_setShowControls(bool shown) {
    if (shown == _showControls)
        return;
    _showControls = shown;
    emit controlsChanged();
}

void PlayerScreen::_toggleControls() {
    _setShowControls(!_showControls);
    if (_showControls)
        _resetHideControlsTimer();
}

void PlayerScreen::_showControlsTemporarily() {
    _setShowControls(true);
    _resetHideControlsTimer();
}

void PlayerScreen::keepControlsShown() {
    if (_isOpen && _showControls)
        _resetHideControlsTimer();
}

void PlayerScreen::_resetHideControlsTimer() {
    _hideControlsTimer.stop();
    // Paused, the overlay stays until the viewer hides it; so it does while the pointer
    // rests on it.
    if (_showControls && _isPlaying && !_pointerOverControls)
        _hideControlsTimer.start();
}

void PlayerScreen::_updatePointer() {
    // The application's cursor, not the view's: Qt Quick sets a view's cursor only when the
    // pointer moves, and a pointer resting over the video must go when the controls do.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return;
    const bool hide = _isOpen && pointerHidden();
    if (hide == _holdsBlankCursor)
        return;
    _holdsBlankCursor = hide;
    if (hide)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

void PlayerScreen::pointerMoved(qreal x, qreal y) {
    const QPointF position(x, y);
    const bool moved = !_pointerPosition || *_pointerPosition != position;
    _pointerPosition = position;
    // The small picture-in-picture window has controls of its own.
    if (!moved || !_isOpen || !videoShown() || _isPipMode)
        return;
    _showControlsTemporarily();
}

void PlayerScreen::setPointerOverControls(bool over) {
    if (over == _pointerOverControls)
        return;
    _pointerOverControls = over;
    if (_isOpen)
        _resetHideControlsTimer();
}

void PlayerScreen::_showFeedback(const QString &text) {
    _feedbackTimer.stop();
    _feedbackText = text;
    emit feedbackChanged();
    // A newer toast replaces the current one and gets the full time.
    _feedbackTimer.start();
}

// --- The progress bar ---

void PlayerScreen::beginProgressDrag(double value) {
    if (!_isOpen)
        return;
    _isDraggingProgress = true;
    _dragProgressValue = std::clamp(value, 0.0, 1.0);
    emit controlsChanged();
    _resetHideControlsTimer();
}

void PlayerScreen::moveProgressDrag(double value) {
    if (!_isOpen || !_isDraggingProgress)
        return;
    _dragProgressValue = std::clamp(value, 0.0, 1.0);
    emit controlsChanged();
    _resetHideControlsTimer();
}

void PlayerScreen::endProgressDrag(double value) {
    if (!_isOpen || !_isDraggingProgress)
        return;
    const double fraction = std::clamp(value, 0.0, 1.0);
    const auto target = static_cast<qint64>(fraction * double(_duration));
    player()->seek(target);
    _isDraggingProgress = false;
    _dragProgressValue = fraction;
    _position = target;
    emit controlsChanged();
    emit positionChanged();
    emit bufferingSpinnerChanged();
    emit seeked(target);
    _resetHideControlsTimer();
}

double PlayerScreen::progressValue() const {
    if (_isDraggingProgress)
        return std::clamp(_dragProgressValue, 0.0, 1.0);
    if (_duration < 1)
        return 0;
    return std::clamp(double(_position) / double(_duration), 0.0, 1.0);
}

double PlayerScreen::bufferedFraction() const {
    if (_duration < 1)
        return 0;
    return std::clamp(double(_bufferedPosition) / double(_duration), 0.0, 1.0);
}

QString PlayerScreen::remainingText() const {
    if (_duration == 0)
        return QStringLiteral("--:--");
    return u'-' + _formatDuration(_duration - _position);
}

// --- Labels ---

QString PlayerScreen::_getVideoResolutionLabel(std::optional<int> width,
                                               std::optional<int> height) {
    if (!width && !height)
        return QStringLiteral("HD");
    const int w = width.value_or(0);
    const int h = height.value_or(0);
    if (w >= 3800 || h >= 2100)
        return QStringLiteral("4K");
    if (w >= 2500 || h >= 1400)
        return QStringLiteral("2K");
    if (w >= 1900 || h >= 1000)
        return QStringLiteral("1080p");
    if (w >= 1260 || h >= 700)
        return QStringLiteral("720p");
    if (w >= 840 || h >= 470)
        return QStringLiteral("480p");
    if (h <= 0)
        return QStringLiteral("HD");
    return QString::number(h) + u'p';
}

bool PlayerScreen::hasTrackChoices() const {
    return _audioTracks.size() > 1 || !_subtitleTracks.isEmpty();
}

QString PlayerScreen::_getVideoBadgeLabel() const {
    const bool dual = _audioTracks.size() > 1;
    const bool subs = !_subtitleTracks.isEmpty();
    QString suffix;
    if (dual && subs)
        suffix = QStringLiteral(" • Dual Audio • Sub");
    else if (dual)
        suffix = QStringLiteral(" • Dual Audio");
    else if (subs)
        suffix = QStringLiteral(" • Sub");
    else
        suffix = QStringLiteral(" • Audio");
    return resolutionLabel() + suffix;
}

// --- The next-episode window ---

bool PlayerScreen::_isNextEpisodeDue(bool hasNextEpisode, bool triggered, qint64 durationMs,
                                     qint64 positionMs) {
    return hasNextEpisode && !triggered && durationMs > kNextEpisodeMinDurationMs &&
           durationMs - kNextEpisodeWindowMs <= positionMs && positionMs < durationMs;
}

int PlayerScreen::_nextEpisodeSecondsLeft(qint64 durationMs, qint64 positionMs) {
    const qint64 seconds = (durationMs - positionMs) / 1000;
    return int(std::clamp<qint64>(seconds, 0, kNextEpisodeWindowMs / 1000));
}

bool PlayerScreen::nextEpisodeDue() const {
    return _isNextEpisodeDue(_hasNextEpisode, _nextEpisodeTriggered, _duration, _position);
}

int PlayerScreen::nextEpisodeCountdown() const {
    return _nextEpisodeSecondsLeft(_duration, _position);
}

void PlayerScreen::closeNextEpisodeWindow() {
    // Closing it also cancels the jump one second before the end.
    if (!_isOpen || _nextEpisodeTriggered)
        return;
    _nextEpisodeTriggered = true;
    emit nextEpisodeTriggeredChanged();
}

// --- Sheets ---

void PlayerScreen::_showSpeedSelector() {
    if (!_isOpen)
        return;
    _resetHideControlsTimer();
    closeTrackSheet();
    if (_speedSheetOpen)
        return;
    _speedSheetOpen = true;
    emit speedSheetChanged();
}

void PlayerScreen::closeSpeedSheet() {
    if (!_speedSheetOpen)
        return;
    _speedSheetOpen = false;
    emit speedSheetChanged();
}

void PlayerScreen::chooseSpeed(double rate) {
    if (!_isOpen)
        return;
    _setSpeed(rate);
    closeSpeedSheet();
}

QVariantList PlayerScreen::speedOptions() const {
    const std::array<QString, 6> titles{tr("0.5x"),  tr("0.75x"), tr("1.0x (Normal)"),
                                        tr("1.25x"), tr("1.5x"),  tr("2.0x")};
    const std::array<QString, 6> descriptions{
        tr("Cámara lenta / Medio ritmo"), tr("Pausado"), tr("Velocidad estándar de emisión"),
        tr("Ligeramente acelerado"),      tr("Rápido"),  tr("Doble velocidad")};
    QVariantList options;
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        options.append(QVariantMap{{QStringLiteral("rate"), kSpeeds.at(i)},
                                   {QStringLiteral("title"), titles.at(i)},
                                   {QStringLiteral("description"), descriptions.at(i)},
                                   {QStringLiteral("selected"), kSpeeds.at(i) == _playbackRate}});
    }
    return options;
}

int PlayerScreen::speedIndex() const {
    const auto found = std::find(kSpeeds.cbegin(), kSpeeds.cend(), _playbackRate);
    return found == kSpeeds.cend() ? -1 : int(std::distance(kSpeeds.cbegin(), found));
}

} // namespace zentu
