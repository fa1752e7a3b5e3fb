#pragma once

#include "MpvHandle.h"
#include "PlayerChapter.h"
#include "PlayerTrack.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>
#include <optional>

struct mpv_event;
struct mpv_event_property;
struct mpv_node;

namespace zentu {

// The libmpv-backed player: owns the core, sends it commands, and turns what it reports
// (observed properties, file events, error-level log lines) into signals, in the order the
// core produced them, on the UI thread. The video item draws its frames; this object never
// touches the graphics side.
//
// A core that cannot start, or dies, never takes the app with it: the failure becomes an
// error signal and the commands do nothing.
class MpvPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player page")
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged)

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit MpvPlayer(QObject *parent = nullptr);
    ~MpvPlayer() override;
    MpvPlayer(const MpvPlayer &) = delete;
    MpvPlayer &operator=(const MpvPlayer &) = delete;

    // Absent while the core runs; otherwise why it could not start (or was disposed).
    [[nodiscard]] std::optional<QString> failure() const;

    // Sets a property by name from its text form. Gives libmpv's complaint on failure.
    std::optional<QString> setPropertyText(const QString &name, const QString &value);
    // Opens an http or https address with these extra request headers, playing at once,
    // from `startMs` when given. Gives the reason when it cannot even be asked to; what
    // goes wrong later arrives as errorOccurred. With a video output attached the load
    // waits until the output can draw.
    std::optional<QString> open(const QString &address, const Headers &headers,
                                std::optional<qint64> startMs = std::nullopt);

    void play();
    void pause();
    void togglePause();
    void stop();
    void seek(qint64 positionMs);
    void setRate(double rate);
    // 0 ... 100, applied before it returns (volume() reads it back at once).
    void setVolume(double volume);
    [[nodiscard]] double volume() const;
    void selectAudioTrack(const QString &id);
    void selectSubtitleTrack(const QString &id);
    // Fill the view and crop (true) or fit inside it (false).
    void setCoverFit(bool cover);

    // Stops playback and lets go of the core for good. Safe to call twice.
    void dispose();

    [[nodiscard]] QString subtitleText() const { return m_subtitleText; }

    // The video output: the item says one is coming, then reports that it can draw (loads
    // wait until then) or that it cannot.
    void attachVideoOutput();
    void videoOutputReady();
    void videoOutputFailed(const QString &reason);
    void detachVideoOutput();
    // The core, for the renderer; null once disposed.
    [[nodiscard]] std::shared_ptr<MpvHandle> core() const { return m_core; }

    // True for a log line that is a playback error: error level from the file, decoder,
    // player or stream modules, or a TCP failure reported by FFmpeg.
    [[nodiscard]] static bool isPlaybackError(const QByteArray &module, const QString &text);
    // The options every core starts with, before any test additions.
    [[nodiscard]] static MpvHandle::Options defaultOptions();
    // True for the addresses the player agrees to open.
    [[nodiscard]] static bool isAllowedAddress(const QString &address);

signals:
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    void playingChanged(bool playing);
    void bufferingChanged(bool buffering);
    void bufferEndChanged(qint64 positionMs);
    void errorOccurred(const QString &message);
    void tracksChanged(const QList<zentu::PlayerTrack> &audio,
                       const QList<zentu::PlayerTrack> &subtitles);
    void selectedTracksChanged(const std::optional<zentu::PlayerTrack> &audio,
                               const std::optional<zentu::PlayerTrack> &subtitle);
    void rateChanged(double rate);
    void chaptersChanged(const QList<zentu::PlayerChapter> &chapters);
    // 0 while unknown.
    void videoWidthChanged(int width);
    void videoHeightChanged(int height);
    void subtitleTextChanged();
    void disposed();

private:
    struct Load {
        QString address;
        std::optional<qint64> startMs;
    };
    enum class VideoOutput { None, Waiting, Ready };

    static QString unavailableText();
    static void onWakeup(void *context);
    // Queued by name from libmpv's wake-up callback.
    Q_INVOKABLE void drainEvents();
    void handleEvent(const mpv_event &event);
    void handleProperty(const mpv_event_property &property);
    void handleTrackList(const mpv_node &list);
    void handleChapterList(const mpv_node &list);
    void refreshTrackList();
    void observeProperties();
    std::optional<QString> load(const Load &request);
    void command(std::initializer_list<const char *> arguments);
    void report(const QString &message, bool failsLoad = true);
    void updatePlaying();
    void updateBuffering();
    void checkForDroppedStream();

    std::shared_ptr<MpvHandle> m_core;
    std::optional<QString> m_failure;
    std::atomic_bool m_drainQueued{false};
    VideoOutput m_videoOutput = VideoOutput::None;
    std::optional<Load> m_pendingLoad;

    // What the core last said, to report changes only.
    bool m_fileLoaded = false;
    bool m_opening = false;
    bool m_paused = false;
    bool m_eof = false;
    bool m_pausedForCache = false;
    bool m_playing = false;
    bool m_buffering = false;
    qint64 m_positionMs = -1;
    qint64 m_durationMs = 0;
    QString m_subtitleText;
    // Per load: an error was reported for it; FFmpeg reported failed reads after it opened.
    bool m_playWhenLoaded = false;
    bool m_errorReported = false;
    bool m_readFailed = false;
    // A load ended in failure: libmpv's own line about it may still be on its way, so the
    // end's reason is reported only if none has come a moment later.
    QTimer m_endFailureGrace;
    QString m_endFailure;
};

} // namespace zentu
