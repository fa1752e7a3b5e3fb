// The desktop's media session of the player page on Linux: MPRIS on the test session's
// bus, driven from a second connection (as a desktop's media widget would) and by
// dbus-send, against a page playing a real clip through libmpv (no video or audio output).
#include "MprisMediaSession.h"
#include "PlayerScreen.h"
#include "PlayerSessionFixture.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = PlayerSessionFixture::kPlayTimeout;
const QString kClientConnection = u"media-widget"_s;
const QString kPath = QString::fromLatin1(MprisMediaSession::kObjectPath);
const QString kPlayerInterface = QString::fromLatin1(MprisMediaSession::kPlayerInterface);
const QString kRootInterface = QString::fromLatin1(MprisMediaSession::kRootInterface);
const QString kServiceName = QString::fromLatin1(MprisMediaSession::kServiceName);

QString instanceName() {
    return kServiceName + u".instance"_s + QString::number(QCoreApplication::applicationPid());
}

// What a desktop's media widget would hear and send: calls through the bus from a
// connection of its own, never blocking (the page answers on this very thread).
class MediaWidget : public QObject {
    Q_OBJECT

public:
    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

    static QDBusConnection bus() { return QDBusConnection(kClientConnection); }

    // The name this process published its session under, empty while none.
    static QString publishedName() {
        const QString self = QDBusConnection::sessionBus().baseService();
        for (const QString &name : {kServiceName, instanceName()}) {
            const QDBusReply<QString> owner = bus().interface()->serviceOwner(name);
            if (owner.isValid() && owner.value() == self)
                return name;
        }
        return {};
    }

    bool listen(const QString &name) {
        return bus().connect(name, kPath, u"org.freedesktop.DBus.Properties"_s,
                             u"PropertiesChanged"_s, this,
                             SLOT(onChanged(QString, QVariantMap, QStringList))) &&
               bus().connect(name, kPath, kPlayerInterface, u"Seeked"_s, this,
                             SLOT(onSeeked(qlonglong)));
    }

    static QDBusMessage call(const QString &name, const QString &interface, const QString &method,
                             const QVariantList &arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(name, kPath, interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = bus().asyncCall(message);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, kTimeout))
            return {};
        return pending.reply();
    }

    static QVariant property(const QString &name, const QString &interface,
                             const QString &property) {
        const QDBusMessage reply =
            call(name, u"org.freedesktop.DBus.Properties"_s, u"Get"_s, {interface, property});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().first().value<QDBusVariant>().variant();
    }

    static QVariantMap metadata(const QString &name) {
        return qdbus_cast<QVariantMap>(
            property(name, kPlayerInterface, u"Metadata"_s).value<QDBusArgument>());
    }

    // The PlaybackStatus values announced so far.
    [[nodiscard]] QStringList announcedStatuses() const {
        QStringList statuses;
        for (const QVariantMap &change : changes)
            if (change.contains(u"PlaybackStatus"_s))
                statuses.append(change.value(u"PlaybackStatus"_s).toString());
        return statuses;
    }

public slots:
    void onChanged(const QString &interface, const QVariantMap &changed,
                   const QStringList & /*invalidated*/) {
        if (interface == kPlayerInterface)
            changes.append(changed);
    }
    void onSeeked(qlonglong position) { seeks.append(position); }
};

} // namespace

class TestPlayerMediaSession : public QObject {
    Q_OBJECT

    PlayerSessionFixture m_fixture;

    // A page playing `raw` with its session published; its bus name in `name`.
    std::unique_ptr<PlayerScreen> playing(QString &name, bool hasNext = false,
                                          bool hasPrevious = false) {
        auto screen = m_fixture.makeScreen(u"raw-30"_s);
        screen->setHasNextEpisode(hasNext);
        screen->setHasPreviousEpisode(hasPrevious);
        screen->open();
        if (!QTest::qWaitFor([&] { return screen->isPlaying() && screen->duration() > 0; },
                             kTimeout))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !(name = MediaWidget::publishedName()).isEmpty(); },
                             kTimeout))
            return nullptr;
        return screen;
    }

    static bool pause(PlayerScreen &screen) {
        screen.togglePlayPause();
        return QTest::qWaitFor([&] { return !screen.isPlaying(); }, kTimeout);
    }

private slots:
    void initTestCase() {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (run under scripts/with-test-session.sh)");
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kClientConnection)
                    .isConnected());
        QVERIFY(m_fixture.prepare());
    }
    void cleanupTestCase() { QDBusConnection::disconnectFromBus(kClientConnection); }
    void init() { QVERIFY(m_fixture.start()); }
    void cleanup() { m_fixture.stop(); }

    // Who plays what, as the desktop reads it; and nothing left once the page closes.
    void publishedWhileOpen() {
        QString name;
        auto screen = playing(name);
        QVERIFY(screen);
        QCOMPARE(MediaWidget::property(name, kRootInterface, u"Identity"_s), QVariant(u"ZENTU"_s));
        QCOMPARE(MediaWidget::property(name, kRootInterface, u"CanRaise"_s), QVariant(true));
        QCOMPARE(MediaWidget::property(name, kRootInterface, u"CanQuit"_s), QVariant(false));
        QCOMPARE(MediaWidget::property(name, kPlayerInterface, u"PlaybackStatus"_s),
                 QVariant(u"Playing"_s));
        QCOMPARE(MediaWidget::property(name, kPlayerInterface, u"CanGoNext"_s), QVariant(false));

        const QVariantMap metadata = MediaWidget::metadata(name);
        QCOMPARE(metadata.value(u"xesam:title"_s), QVariant(u"T1 E1"_s));
        QCOMPARE(metadata.value(u"xesam:album"_s), QVariant(u"Serie de prueba"_s));
        QCOMPARE(metadata.value(u"mpris:artUrl"_s), QVariant(screen->imageUrl()));
        QCOMPARE(metadata.value(u"mpris:length"_s).toLongLong(), screen->duration() * 1000);
        QVERIFY(std::abs(screen->duration() - 30'000) < 500);
        const auto trackId = metadata.value(u"mpris:trackid"_s).value<QDBusObjectPath>();
        QCOMPARE(trackId.path(), MprisMediaSession::trackPath(u"raw-30"_s));
        // The id is made from the address, never the address itself.
        QVERIFY(!trackId.path().contains(u"raw"_s));

        screen->goBack();
        QTRY_VERIFY_WITH_TIMEOUT(MediaWidget::publishedName().isEmpty(), kTimeout);
    }

    // PlayPause from the desktop works the page as its media key does, whether it comes
    // from a media widget's connection or from dbus-send; the desktop hears the change.
    void playPause_data() {
        QTest::addColumn<bool>("dbusSend");
        QTest::newRow("media widget") << false;
        QTest::newRow("dbus-send") << true;
    }

    void playPause() {
        QFETCH(bool, dbusSend);
        QString name;
        auto screen = playing(name);
        QVERIFY(screen);
        MediaWidget widget;
        QVERIFY(widget.listen(name));
        const auto playPause = [&] {
            if (!dbusSend) {
                const QDBusMessage reply =
                    MediaWidget::call(name, kPlayerInterface, u"PlayPause"_s);
                return reply.type() == QDBusMessage::ReplyMessage;
            }
            QProcess process;
            process.start(u"dbus-send"_s, {u"--session"_s, u"--print-reply"_s, u"--dest="_s + name,
                                           kPath, kPlayerInterface + u".PlayPause"_s});
            return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; },
                                   kTimeout) &&
                   process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        };

        QVERIFY(playPause());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isPlaying(), kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(widget.announcedStatuses().value(0), u"Paused"_s, kTimeout);
        QCOMPARE(MediaWidget::property(name, kPlayerInterface, u"PlaybackStatus"_s),
                 QVariant(u"Paused"_s));

        QVERIFY(playPause());
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(widget.announcedStatuses(),
                                  (QStringList{u"Paused"_s, u"Playing"_s}), kTimeout);
        QCOMPARE(MediaWidget::property(name, kPlayerInterface, u"PlaybackStatus"_s),
                 QVariant(u"Playing"_s));
    }

    // Next and Previous are the page's episode actions: it closes handing back the same
    // result, and only when the episode exists.
    void episodes_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("hasNext");
        QTest::addColumn<bool>("hasPrevious");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("Next") << u"Next"_s << true << false << QVariant(PlayerScreen::kNextResult);
        QTest::newRow("Previous") << u"Previous"_s << false << true
                                  << QVariant(PlayerScreen::kPreviousResult);
        QTest::newRow("Next without a next episode") << u"Next"_s << false << true << QVariant();
        QTest::newRow("Previous without a previous episode")
            << u"Previous"_s << true << false << QVariant();
    }

    void episodes() {
        QFETCH(QString, method);
        QFETCH(bool, hasNext);
        QFETCH(bool, hasPrevious);
        QFETCH(QVariant, result);
        QString name;
        auto screen = playing(name, hasNext, hasPrevious);
        QVERIFY(screen);
        QCOMPARE(MediaWidget::property(name, kPlayerInterface, u"CanGoNext"_s), QVariant(hasNext));
        QCOMPARE(MediaWidget::property(name, kPlayerInterface, u"CanGoPrevious"_s),
                 QVariant(hasPrevious));
        QSignalSpy closed(screen.get(), &PlayerScreen::closed);
        QCOMPARE(MediaWidget::call(name, kPlayerInterface, method).type(),
                 QDBusMessage::ReplyMessage);
        if (result.isValid()) {
            QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kTimeout);
            QCOMPARE(closed.first().first(), result);
            QTRY_VERIFY_WITH_TIMEOUT(MediaWidget::publishedName().isEmpty(), kTimeout);
        } else {
            // The command was refused: a round trip later the page still plays.
            QVERIFY(MediaWidget::property(name, kPlayerInterface, u"PlaybackStatus"_s).isValid());
            QVERIFY(closed.isEmpty());
            QVERIFY(screen->isOpen());
        }
    }

    // SetPosition for the current track and Seek move the page; a stale track id is ignored;
    // every jump is announced with Seeked.
    void positions() {
        QString name;
        auto screen = playing(name);
        QVERIFY(screen);
        QVERIFY(pause(*screen));
        MediaWidget widget;
        QVERIFY(widget.listen(name));
        const QVariant trackId = MediaWidget::metadata(name).value(u"mpris:trackid"_s);
        QVERIFY(trackId.canConvert<QDBusObjectPath>());

        QCOMPARE(MediaWidget::call(name, kPlayerInterface, u"SetPosition"_s,
                                   {trackId, qlonglong(12'000'000)})
                     .type(),
                 QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(screen->position(), 12'000, kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(widget.seeks, QList<qlonglong>{12'000'000}, kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(MediaWidget::property(name, kPlayerInterface, u"Position"_s).toLongLong() -
                     12'000'000) < 300'000,
            kTimeout);

        // An earlier episode's id, and positions outside the track: nothing moves.
        const QVariant stale =
            QVariant::fromValue(QDBusObjectPath(MprisMediaSession::trackPath(u"raw-10"_s)));
        for (const QVariantList &arguments :
             {QVariantList{stale, qlonglong(3'000'000)}, QVariantList{trackId, qlonglong(-1)},
              QVariantList{trackId, qlonglong(60'000'000)}})
            QCOMPARE(MediaWidget::call(name, kPlayerInterface, u"SetPosition"_s, arguments).type(),
                     QDBusMessage::ReplyMessage);
        // Seek after the ignored calls: its answer shows they were handled and dropped.
        QCOMPARE(
            MediaWidget::call(name, kPlayerInterface, u"Seek"_s, {qlonglong(5'000'000)}).type(),
            QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(widget.seeks.size(), 2, kTimeout);
        // From where libmpv landed, on the frame nearest 12 s.
        QVERIFY(std::abs(widget.seeks.last() - 17'000'000) < 300'000);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(screen->position() - 17'000) < 300, kTimeout);

        // Back past the start stops at the start.
        QCOMPARE(
            MediaWidget::call(name, kPlayerInterface, u"Seek"_s, {qlonglong(-100'000'000)}).type(),
            QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(widget.seeks.size(), 3, kTimeout);
        QCOMPARE(widget.seeks.last(), qlonglong(0));
        QVERIFY(!screen->isPlaying());
    }

    // A speed the page offers is taken as the ] key takes it (with its toast); any other
    // is refused.
    void rate() {
        QString name;
        auto screen = playing(name);
        QVERIFY(screen);
        MediaWidget widget;
        QVERIFY(widget.listen(name));
        const auto setRate = [&](double rate) {
            return MediaWidget::call(
                       name, u"org.freedesktop.DBus.Properties"_s, u"Set"_s,
                       {kPlayerInterface, u"Rate"_s, QVariant::fromValue(QDBusVariant(rate))})
                       .type() == QDBusMessage::ReplyMessage;
        };
        QVERIFY(setRate(3.0));
        QVERIFY(setRate(1.5));
        QTRY_COMPARE_WITH_TIMEOUT(screen->playbackRate(), 1.5, kTimeout);
        QCOMPARE(screen->feedbackText(), u"Velocidad: 1.5x"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!widget.changes.isEmpty() &&
                                     widget.changes.last().value(u"Rate"_s) == QVariant(1.5),
                                 kTimeout);
        QCOMPARE(MediaWidget::property(name, kPlayerInterface, u"Rate"_s), QVariant(1.5));
    }

    // Another instance holds the name: the session takes its own instance name, and gives
    // it back when it ends.
    void secondInstance() {
        const QString other = u"other-instance"_s;
        QDBusConnection otherBus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, other);
        QVERIFY(otherBus.isConnected());
        // Another test program on this bus may hold it already: taken either way.
        otherBus.registerService(kServiceName);
        {
            MprisMediaSession session;
            QSignalSpy answered(&session, &MprisMediaSession::nameRequestAnswered);
            QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, kTimeout);
            QCOMPARE(session.busName(), instanceName());
            QCOMPARE(MediaWidget::publishedName(), instanceName());
        }
        QTRY_VERIFY_WITH_TIMEOUT(MediaWidget::publishedName().isEmpty(), kTimeout);
        QDBusConnection::disconnectFromBus(other);
    }

    // A new track is announced whole: the desktop redraws its widget from the change alone.
    void metadataAnnounced() {
        MprisMediaSession session;
        QSignalSpy answered(&session, &MprisMediaSession::nameRequestAnswered);
        QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, kTimeout);
        MediaWidget widget;
        QVERIFY(widget.listen(session.busName()));
        MediaSessionState state;
        state.status = MediaSessionState::Status::Paused;
        state.track = {.key = u"raw-film"_s,
                       .title = u"Película"_s,
                       .showTitle = {},
                       .artUrl = u"http://127.0.0.1:9/poster.jpg"_s,
                       .lengthMs = 5400'000};
        session.setState(state);
        QTRY_COMPARE_WITH_TIMEOUT(widget.changes.size(), 1, kTimeout);
        const QVariantMap metadata = qdbus_cast<QVariantMap>(
            widget.changes.first().value(u"Metadata"_s).value<QDBusArgument>());
        QCOMPARE(metadata.value(u"xesam:title"_s), QVariant(u"Película"_s));
        QCOMPARE(metadata.value(u"mpris:length"_s), QVariant(qlonglong(5400'000'000)));
        QCOMPARE(metadata.value(u"mpris:artUrl"_s), QVariant(u"http://127.0.0.1:9/poster.jpg"_s));
        // A film has no show.
        QVERIFY(!metadata.contains(u"xesam:album"_s));
        QCOMPARE(metadata.value(u"mpris:trackid"_s).value<QDBusObjectPath>().path(),
                 MprisMediaSession::trackPath(u"raw-film"_s));
        QCOMPARE(widget.changes.first().value(u"PlaybackStatus"_s), QVariant(u"Paused"_s));
        // The same state again says nothing.
        session.setState(state);
        QCOMPARE(MediaWidget::property(session.busName(), kPlayerInterface, u"PlaybackStatus"_s),
                 QVariant(u"Paused"_s));
        QCOMPARE(widget.changes.size(), 1);
    }

    // No bus: nothing is published and nothing breaks.
    void noBus() {
        MprisMediaSession session(QDBusConnection(u"never-connected"_s));
        MediaSessionState state;
        state.status = MediaSessionState::Status::Playing;
        session.setState(state);
        session.setPosition(1000);
        session.notifySeeked(2000);
        QCOMPARE(session.state(), state);
        QVERIFY(session.busName().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPlayerMediaSession)
#include "tst_PlayerMediaSession.moc"
