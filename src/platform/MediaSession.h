#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace zentu {

// The one title the app is playing, as the desktop's media controls show it.
struct MediaSessionTrack {
    // Stable for one stream: a new key is a new track (and older track ids go stale).
    QString key;
    QString title;
    // The show an episode belongs to; empty for a film.
    QString showTitle;
    // The artwork's address.
    QString artUrl;
    // 0 while unknown.
    qint64 lengthMs = 0;

    bool operator==(const MediaSessionTrack &) const = default;
};

struct MediaSessionState {
    enum class Status { Stopped, Playing, Paused };

    Status status = Status::Stopped;
    MediaSessionTrack track;
    double rate = 1.0;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;
    bool canGoNext = false;
    bool canGoPrevious = false;

    bool operator==(const MediaSessionState &) const = default;
};

// The desktop's media session while something plays: the media keys, headset buttons and
// the desktop's media widget read what plays and send their commands here, even when the
// window has no focus. It is published when made and withdrawn when destroyed; a system
// without the facility (or without a session bus) simply shows nothing.
//
// Commands arrive as signals, possibly while the desktop's call is still being answered:
// connect them queued when a command may destroy the session.
class MediaSession : public QObject {
    Q_OBJECT

public:
    // The speeds the desktop may ask for.
    static constexpr double kMinimumRate = 0.5;
    static constexpr double kMaximumRate = 2.0;

    using QObject::QObject;

    // What plays; the desktop hears of what changed.
    virtual void setState(const MediaSessionState &state) = 0;
    // Cheap enough for every position report: the desktop reads it when it wants it.
    virtual void setPosition(qint64 positionMs) = 0;
    // The position jumped (a seek) rather than moved by playing.
    virtual void notifySeeked(qint64 positionMs) = 0;
    [[nodiscard]] virtual MediaSessionState state() const = 0;

    // The platform's implementation (MPRIS on Linux), or one that publishes nothing.
    static std::unique_ptr<MediaSession> create();

signals:
    void playRequested();
    void pauseRequested();
    void playPauseRequested();
    void stopRequested();
    void nextRequested();
    void previousRequested();
    void seekByRequested(qint64 offsetMs);
    void seekToRequested(qint64 positionMs);
    void rateRequested(double rate);
    // Bring the app's window to the front.
    void raiseRequested();
};

} // namespace zentu
