/*
 * Publishes playback on the session bus and turns commands from there into signals of the session.
 * The constructor creates the two adaptors, registers the object, then asks for a bus name in the
 * background. State flows outwards through setState(), which stores it and announces just the
 * fields that differ, while the position is stored silently and read on request. Commands flow
 * inwards through the player adaptor, which tests play, pause, skip and seek commands against the
 * stored state before emitting a request; that state changes only when setState() is called.
 */
#include "MprisMediaSession.h"

#include "LogCategories.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <utility>

namespace zentu {

namespace {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// RequestName's flag and answers (the bus's own numbers).
constexpr uint kDoNotQueue = 4;
constexpr uint kPrimaryOwner = 1;
constexpr uint kAlreadyOwner = 4;
constexpr qint64 kMicrosecondsPerMs = 1000;

QString statusText(MediaSessionState::Status status) {
    switch (status) {
    case MediaSessionState::Status::Playing:
        return QStringLiteral("Playing");
    case MediaSessionState::Status::Paused:
        return QStringLiteral("Paused");
    case MediaSessionState::Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

} // namespace

MprisMediaSession::MprisMediaSession(QDBusConnection connection)
    : m_connection(std::move(connection)) {
    // The adaptors must exist before registerObject(), which exports the adaptors it finds on this
    // object. Being its children, they are deleted with it.
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(this);
    if (!m_connection.isConnected()) {
        // Every page makes a session: once is enough to know.
        static bool told = false;
        if (!told) {
            told = true;
            qCInfo(lcWindow) << "No session bus: the desktop's media controls will not show "
                                "what plays";
        }
        // m_registered stays false, so state is still stored but nothing is sent.
        return;
    }
    m_registered = m_connection.registerObject(QString::fromLatin1(kObjectPath), this,
                                               QDBusConnection::ExportAdaptors);
    if (!m_registered) {
        // Another session of this process still holds the object.
        qCDebug(lcWindow) << "Media session not published: its object is taken";
        return;
    }
    requestName(QString::fromLatin1(kServiceName));
}

MprisMediaSession::~MprisMediaSession() {
    // Without a registration no name was requested, and unregistering the path here could take
    // away the object another session holds.
    if (!m_registered)
        return;
    m_connection.unregisterObject(QString::fromLatin1(kObjectPath));
    // Also a name still on its way: the bus handles our calls in order, so it is given
    // back right after it was granted.
    for (const QString &name : std::as_const(m_requestedNames)) {
        QDBusMessage call = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService,
                                                           QStringLiteral("ReleaseName"));
        call << name;
        m_connection.asyncCall(call);
    }
}

// Records the name before the answer is known, so the destructor can release it even when the
// reply has not come.
void MprisMediaSession::requestName(const QString &name) {
    m_requestedNames.append(name);
    QDBusMessage call = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService,
                                                       QStringLiteral("RequestName"));
    // With this flag the bus refuses a taken name at once rather than putting us in its waiting
    // queue.
    call << name << kDoNotQueue;
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, name](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    qCDebug(lcWindow).noquote()
                        << "Media session name not granted:" << reply.error().message();
                    onNameReply(name, std::nullopt);
                } else {
                    onNameReply(name, reply.value());
                }
            });
}

// Settles one answer. A granted name is kept; a refusal of the plain name leads to one more
// request, for process 4321 with the suffix .instance4321. An error arrives as nullopt, counts as
// 0 and causes no second request, nor does a refusal of the suffixed name, so this cannot loop.
void MprisMediaSession::onNameReply(const QString &name, std::optional<uint> reply) {
    const uint answer = reply.value_or(0);
    if (answer == kPrimaryOwner || answer == kAlreadyOwner) {
        m_busName = name;
    } else if (reply && name == QString::fromLatin1(kServiceName)) {
        // Another instance plays: the interface's rule for a second one.
        requestName(name + QStringLiteral(".instance") +
                    QString::number(QCoreApplication::applicationPid()));
        return;
    }
    emit nameRequestAnswered();
}

QString MprisMediaSession::trackPath(const QString &key) {
    if (key.isEmpty())
        return QString::fromLatin1(kNoTrack);
    // Hashing gives the same id for the same key, and hex digits are allowed in an object path
    // where a raw key's characters may not be. The first 16 digits carry 64 bits of the digest.
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("/org/zentu/track/t") + QString::fromLatin1(digest);
}

QString MprisMediaSession::playbackStatus() const {
    return statusText(m_state.status);
}

QVariantMap MprisMediaSession::metadata() const {
    const MediaSessionTrack &track = m_state.track;
    QVariantMap values;
    values.insert(QStringLiteral("mpris:trackid"),
                  QVariant::fromValue(QDBusObjectPath(trackPath(track.key))));
    // With no track the map holds just the NoTrack id.
    if (track.key.isEmpty())
        return values;
    if (track.lengthMs > 0)
        values.insert(QStringLiteral("mpris:length"),
                      QVariant::fromValue(qlonglong(track.lengthMs * kMicrosecondsPerMs)));
    if (!track.artUrl.isEmpty())
        values.insert(QStringLiteral("mpris:artUrl"), track.artUrl);
    values.insert(QStringLiteral("xesam:title"), track.title);
    // Media widgets show the artist under the title: for an episode, its show.
    if (!track.showTitle.isEmpty()) {
        values.insert(QStringLiteral("xesam:album"), track.showTitle);
        values.insert(QStringLiteral("xesam:artist"), QStringList{track.showTitle});
    }
    return values;
}

void MprisMediaSession::setState(const MediaSessionState &state) {
    if (state == m_state)
        return;
    // The new state is stored first because playbackStatus() and metadata() below read m_state; in
    // the other order the old values would be announced.
    const MediaSessionState old = std::exchange(m_state, state);
    QVariantMap changed;
    const auto note = [&changed](bool differs, const char *name, const QVariant &value) {
        if (differs)
            changed.insert(QString::fromLatin1(name), value);
    };
    note(old.status != state.status, "PlaybackStatus", playbackStatus());
    note(old.track != state.track, "Metadata", metadata());
    note(old.rate != state.rate, "Rate", state.rate);
    note(old.canPlay != state.canPlay, "CanPlay", state.canPlay);
    note(old.canPause != state.canPause, "CanPause", state.canPause);
    note(old.canSeek != state.canSeek, "CanSeek", state.canSeek);
    note(old.canGoNext != state.canGoNext, "CanGoNext", state.canGoNext);
    note(old.canGoPrevious != state.canGoPrevious, "CanGoPrevious", state.canGoPrevious);
    emitPropertiesChanged(changed);
}

void MprisMediaSession::setPosition(qint64 positionMs) {
    // Read on demand: the interface announces no position changes.
    m_positionMs = positionMs;
}

void MprisMediaSession::notifySeeked(qint64 positionMs) {
    // Stored before the signal, so a client that reads Position on receiving it gets the new
    // value. 1500 ms goes out as 1500000.
    m_positionMs = positionMs;
    if (m_registered)
        emit m_player->Seeked(positionMs * kMicrosecondsPerMs);
}

void MprisMediaSession::emitPropertiesChanged(const QVariantMap &changed) {
    if (!m_registered || changed.isEmpty())
        return;
    QDBusMessage message =
        QDBusMessage::createSignal(QString::fromLatin1(kObjectPath), kPropertiesInterface,
                                   QStringLiteral("PropertiesChanged"));
    // The three arguments are the interface, the changed values and the names invalidated without
    // a value; the last is empty since the values are sent.
    message << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    m_connection.send(message);
}

// --- The adaptors: commands go out as the session's signals ---

MprisRootAdaptor::MprisRootAdaptor(MprisMediaSession *session)
    : QDBusAbstractAdaptor(session)
    , m_session(session) {}

void MprisRootAdaptor::Raise() {
    emit m_session->raiseRequested();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisMediaSession *session)
    : QDBusAbstractAdaptor(session)
    , m_session(session) {}

// Only passes the wish on: the rate that clients read changes when setState() brings a new one.
// NaN fails both comparisons and is dropped.
void MprisPlayerAdaptor::setRate(double rate) {
    // A rate of 0 would mean "pause"; rates outside the range are not ours to play.
    if (rate >= MediaSession::kMinimumRate && rate <= MediaSession::kMaximumRate)
        emit m_session->rateRequested(rate);
}

void MprisPlayerAdaptor::Play() {
    if (canPlay())
        emit m_session->playRequested();
}

void MprisPlayerAdaptor::Pause() {
    if (canPause())
        emit m_session->pauseRequested();
}

void MprisPlayerAdaptor::PlayPause() {
    if (canPause() || canPlay())
        emit m_session->playPauseRequested();
}

void MprisPlayerAdaptor::Stop() {
    emit m_session->stopRequested();
}

void MprisPlayerAdaptor::Next() {
    if (canGoNext())
        emit m_session->nextRequested();
}

void MprisPlayerAdaptor::Previous() {
    if (canGoPrevious())
        emit m_session->previousRequested();
}

void MprisPlayerAdaptor::Seek(qlonglong offset) {
    // The offset may be negative: -5000000 becomes -5000 ms. The division drops fractions of a
    // millisecond towards zero.
    if (canSeek())
        emit m_session->seekByRequested(offset / kMicrosecondsPerMs);
}

// The current track's id is computed again from its key and compared with the caller's. For a
// track of 60000 ms the highest accepted position is 60000000; with a length of 0 there is no
// upper limit.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &trackId, qlonglong position) {
    // state() returns a copy, which this reference keeps alive until the function ends.
    const MediaSessionState &state = m_session->state();
    // A position for an earlier track, or outside this one, is dropped.
    if (!canSeek() || trackId.path() != MprisMediaSession::trackPath(state.track.key) ||
        position < 0 || (state.track.lengthMs > 0 && position > state.track.lengthMs * 1000))
        return;
    emit m_session->seekToRequested(position / kMicrosecondsPerMs);
}

} // namespace zentu
