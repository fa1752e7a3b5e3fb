#pragma once

#include "MediaSession.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace zentu {

class MprisRootAdaptor;
class MprisPlayerAdaptor;

// Linux: the MPRIS interface on the session bus, which the desktop's media widget, the
// media keys (through the desktop) and tools such as playerctl talk to. The object is
// registered at once; the name org.mpris.MediaPlayer2.zentu is asked for in the background
// (org.mpris.MediaPlayer2.zentu.instance<pid> when another instance holds it), and both
// are given back when the session is destroyed.
class MprisMediaSession final : public MediaSession {
    Q_OBJECT

public:
    static constexpr const char *kServiceName = "org.mpris.MediaPlayer2.zentu";
    static constexpr const char *kObjectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char *kRootInterface = "org.mpris.MediaPlayer2";
    static constexpr const char *kPlayerInterface = "org.mpris.MediaPlayer2.Player";
    // The track id when nothing plays.
    static constexpr const char *kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

    explicit MprisMediaSession(QDBusConnection connection = QDBusConnection::sessionBus());
    ~MprisMediaSession() override;
    MprisMediaSession(const MprisMediaSession &) = delete;
    MprisMediaSession &operator=(const MprisMediaSession &) = delete;

    void setState(const MediaSessionState &state) override;
    void setPosition(qint64 positionMs) override;
    void notifySeeked(qint64 positionMs) override;
    [[nodiscard]] MediaSessionState state() const override { return m_state; }

    // The bus name held, empty until the bus granted one.
    [[nodiscard]] QString busName() const { return m_busName; }
    // A track's id: an object path made from its key (never the key itself, which may be
    // an address that should not leave the app).
    [[nodiscard]] static QString trackPath(const QString &key);

    // What the adaptors read.
    [[nodiscard]] QString playbackStatus() const;
    [[nodiscard]] QVariantMap metadata() const;
    [[nodiscard]] qint64 positionMs() const { return m_positionMs; }

signals:
    // For tests: the bus answered the request for a name (granted or not).
    void nameRequestAnswered();

private:
    void requestName(const QString &name);
    void onNameReply(const QString &name, std::optional<uint> reply);
    void emitPropertiesChanged(const QVariantMap &changed);

    QDBusConnection m_connection;
    MprisPlayerAdaptor *m_player = nullptr;
    bool m_registered = false;
    // Every name asked for, held or on its way: all are given back at the end.
    QStringList m_requestedNames;
    QString m_busName;
    MediaSessionState m_state;
    qint64 m_positionMs = 0;
};

// org.mpris.MediaPlayer2: who we are. The names are the interface's own.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity CONSTANT)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry CONSTANT)
    Q_PROPERTY(bool CanQuit READ no CONSTANT)
    Q_PROPERTY(bool CanRaise READ yes CONSTANT)
    Q_PROPERTY(bool HasTrackList READ no CONSTANT)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none CONSTANT)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none CONSTANT)

public:
    explicit MprisRootAdaptor(MprisMediaSession *session);

    [[nodiscard]] QString identity() const { return QStringLiteral("ZENTU"); }
    [[nodiscard]] QString desktopEntry() const { return QStringLiteral("zentu"); }
    [[nodiscard]] bool no() const { return false; }
    [[nodiscard]] bool yes() const { return true; }
    [[nodiscard]] QStringList none() const { return {}; }

public slots:
    void Raise();
    // CanQuit is false: the app is not closed from outside.
    void Quit() {}

private:
    MprisMediaSession *m_session;
};

// org.mpris.MediaPlayer2.Player: what plays and the commands for it. Times are in
// microseconds on the bus.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ minimumRate CONSTANT)
    Q_PROPERTY(double MaximumRate READ maximumRate CONSTANT)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl CONSTANT)

public:
    explicit MprisPlayerAdaptor(MprisMediaSession *session);

    [[nodiscard]] QString playbackStatus() const { return m_session->playbackStatus(); }
    [[nodiscard]] double rate() const { return m_session->state().rate; }
    void setRate(double rate);
    [[nodiscard]] double minimumRate() const { return MediaSession::kMinimumRate; }
    [[nodiscard]] double maximumRate() const { return MediaSession::kMaximumRate; }
    [[nodiscard]] QVariantMap metadata() const { return m_session->metadata(); }
    [[nodiscard]] qlonglong position() const { return m_session->positionMs() * 1000; }
    [[nodiscard]] bool canGoNext() const { return m_session->state().canGoNext; }
    [[nodiscard]] bool canGoPrevious() const { return m_session->state().canGoPrevious; }
    [[nodiscard]] bool canPlay() const { return m_session->state().canPlay; }
    [[nodiscard]] bool canPause() const { return m_session->state().canPause; }
    [[nodiscard]] bool canSeek() const { return m_session->state().canSeek; }
    [[nodiscard]] bool canControl() const { return true; }

public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath &trackId, qlonglong position);
    // No address is opened from outside (SupportedUriSchemes is empty).
    void OpenUri(const QString & /*uri*/) {}

signals:
    void Seeked(qlonglong position);

private:
    MprisMediaSession *m_session;
};

} // namespace zentu
