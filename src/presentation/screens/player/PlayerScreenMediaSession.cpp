// The desktop's media session while the page is open: what plays goes out to it, and its
// commands (media keys, headset buttons, the desktop's media widget) come back to the
// page's own commands, the ones its keys and buttons use, with the same feedback.
#include "PlayerScreen.h"

#include "MediaSession.h"
#include "PageNavigator.h"

#include <algorithm>

namespace zentu {

void PlayerScreen::_publishMediaSession() {
    _mediaSession = MediaSession::create();
    MediaSession *session = _mediaSession.get();
    // Queued: a command may close the page, and with it the session, while the session is
    // still answering the desktop's call.
    const auto asKey = [this](int key) {
        return [this, key] {
            _fromMediaSession([this, key] { _handleKeyEvent(key, Qt::NoModifier, {}, false); });
        };
    };
    connect(session, &MediaSession::playRequested, this, asKey(Qt::Key_MediaPlay),
            Qt::QueuedConnection);
    connect(session, &MediaSession::pauseRequested, this, asKey(Qt::Key_MediaPause),
            Qt::QueuedConnection);
    connect(session, &MediaSession::playPauseRequested, this, asKey(Qt::Key_MediaTogglePlayPause),
            Qt::QueuedConnection);
    // A stream has no stopped state of its own: it pauses where it is, so the page keeps
    // its place and its saved progress.
    connect(session, &MediaSession::stopRequested, this, asKey(Qt::Key_MediaPause),
            Qt::QueuedConnection);
    // Next and Previous as the media keys: only from the playing title, and only when there
    // is such an episode.
    connect(session, &MediaSession::nextRequested, this, asKey(Qt::Key_MediaNext),
            Qt::QueuedConnection);
    connect(session, &MediaSession::previousRequested, this, asKey(Qt::Key_MediaPrevious),
            Qt::QueuedConnection);
    connect(
        session, &MediaSession::seekByRequested, this,
        [this](qint64 offsetMs) {
            _fromMediaSession([this, offsetMs] {
                if (videoShown() && _duration > 0)
                    _seekTo(_position + offsetMs);
            });
        },
        Qt::QueuedConnection);
    connect(
        session, &MediaSession::seekToRequested, this,
        [this](qint64 positionMs) {
            _fromMediaSession([this, positionMs] {
                if (videoShown() && _duration > 0)
                    _seekTo(positionMs);
            });
        },
        Qt::QueuedConnection);
    connect(
        session, &MediaSession::rateRequested, this,
        [this](double rate) {
            _fromMediaSession([this, rate] {
                // Only the speeds the page offers.
                if (videoShown() &&
                    std::find(kSpeeds.begin(), kSpeeds.end(), rate) != kSpeeds.end())
                    _setSpeed(rate);
            });
        },
        Qt::QueuedConnection);
    connect(session, &MediaSession::raiseRequested, this, &PlayerScreen::_raiseWindow,
            Qt::QueuedConnection);
    _updateMediaSession();
}

void PlayerScreen::_updateMediaSession() {
    if (!_mediaSession)
        return;
    MediaSessionState state;
    const bool shown = videoShown();
    if (shown)
        state.status =
            _isPlaying ? MediaSessionState::Status::Playing : MediaSessionState::Status::Paused;
    // A film's second line is its kind and year; an episode's is its own title.
    const bool isEpisode = _mediaType != QLatin1String("movie") && !_episodeTitle.isEmpty();
    state.track = MediaSessionTrack{
        .key = _streamUrl,
        .title = isEpisode ? _episodeTitle : _title,
        .showTitle = isEpisode ? _title : QString(),
        .artUrl = _imageUrl,
        .lengthMs = _duration,
    };
    state.rate = _playbackRate;
    state.canPlay = shown;
    state.canPause = shown;
    state.canSeek = shown && _duration > 0;
    state.canGoNext = _hasNextEpisode;
    state.canGoPrevious = _hasPreviousEpisode;
    _mediaSession->setState(state);
    _mediaSession->setPosition(_position);
}

void PlayerScreen::_fromMediaSession(const std::function<void()> &command) {
    if (_isOpen && PageNavigator::instance()->depth() <= _pageDepthAtOpen)
        command();
}

void PlayerScreen::_raiseWindow() {
    if (!_isOpen || !_window)
        return;
    if (_window->windowStates() & Qt::WindowMinimized)
        _window->setWindowStates(_window->windowStates() & ~Qt::WindowMinimized);
    _window->show();
    _window->raise();
    _window->requestActivate();
}

} // namespace zentu
