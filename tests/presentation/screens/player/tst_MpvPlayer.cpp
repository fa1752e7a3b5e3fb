// The libmpv-backed player against a real libmpv (no video or audio output) playing real
// clips from a loopback server: what it reports while playing, how a failed open and a
// dropped connection arrive, which addresses it refuses, and that a disposed player is
// silent.
#include "ClipServer.h"
#include "MpvPlayer.h"
#include "MpvPlayerTesting.h"
#include "ScriptedHttpServer.h"
#include "TestClips.h"

#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

const MpvPlayer::Headers kHeaders{{"User-Agent", "ZENTU-Web-Stream"}};

int countContaining(const QSignalSpy &spy, const QString &needle) {
    int count = 0;
    for (const QList<QVariant> &arguments : spy) {
        if (arguments.value(0).toString().contains(needle, Qt::CaseInsensitive))
            ++count;
    }
    return count;
}

} // namespace

class TestMpvPlayer : public QObject {
    Q_OBJECT

    ScriptedHttpServer m_server;
    std::unique_ptr<ClipServer> m_clips;

private slots:
    void initTestCase() {
        MpvPlayerTesting::setExtraOptions({{"vo", "null"}, {"ao", "null"}});
        QVERIFY(m_server.start());
        m_clips = std::make_unique<ClipServer>(m_server);
        const QString clip = TestClips::path({.seconds = 8});
        QVERIFY(!clip.isEmpty());
        QVERIFY(m_clips->addClip(u"eight"_s, clip));
        QVERIFY(m_clips->addClip(u"missing"_s, clip));
        m_clips->setFault(u"missing"_s, ClipServer::Fault::NotFound);
        const QString longer = TestClips::path({.seconds = 30});
        QVERIFY(!longer.isEmpty());
        QVERIFY(m_clips->addClip(u"dropping"_s, longer));
    }

    void cleanupTestCase() { MpvPlayerTesting::reset(); }

    void playsAClipAndSaysSo() {
        MpvPlayer player;
        QVERIFY(!player.failure());
        QSignalSpy playing(&player, &MpvPlayer::playingChanged);
        QSignalSpy duration(&player, &MpvPlayer::durationChanged);
        QSignalSpy position(&player, &MpvPlayer::positionChanged);
        QSignalSpy tracks(&player, &MpvPlayer::tracksChanged);
        QSignalSpy errors(&player, &MpvPlayer::errorOccurred);

        QCOMPARE(player.open(m_clips->clipUrl(u"eight"_s), kHeaders), std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(!playing.isEmpty() && playing.last().value(0).toBool(), 20000);
        // libmpv may report the length just after the file starts playing.
        QTRY_VERIFY_WITH_TIMEOUT(!duration.isEmpty(), 5000);
        QVERIFY(qAbs(duration.last().value(0).toLongLong() - 8000) < 150);
        QTRY_VERIFY_WITH_TIMEOUT(!position.isEmpty() && position.last().value(0).toLongLong() > 500,
                                 20000);
        // Positions only move forward while playing on.
        for (qsizetype i = 1; i < position.size(); ++i)
            QVERIFY(position.at(i).value(0).toLongLong() >=
                    position.at(i - 1).value(0).toLongLong());
        // Every list starts with the "auto" and "no" choices, then the stream's tracks.
        QVERIFY(!tracks.isEmpty());
        const auto audio = tracks.last().value(0).value<QList<PlayerTrack>>();
        QCOMPARE(audio.size(), 3);
        QCOMPARE(audio.at(0).id, u"auto"_s);
        QCOMPARE(audio.at(1).id, u"no"_s);
        QCOMPARE(audio.at(2).language, u"spa"_s);
        QCOMPARE(m_clips->lastClipUserAgent(), QByteArray("ZENTU-Web-Stream"));
        QCOMPARE(errors.size(), 0);

        player.pause();
        QTRY_VERIFY(!playing.last().value(0).toBool());
    }

    void startsWhereAsked() {
        MpvPlayer player;
        QSignalSpy position(&player, &MpvPlayer::positionChanged);
        QCOMPARE(player.open(m_clips->clipUrl(u"eight"_s), kHeaders, 4000), std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(!position.isEmpty(), 20000);
        QVERIFY2(position.first().value(0).toLongLong() >= 3900,
                 qPrintable(QString::number(position.first().value(0).toLongLong())));
    }

    // A pause asked for before the file is in is not undone when it comes in.
    void pauseWhileOpeningHolds() {
        MpvPlayer player;
        QSignalSpy playing(&player, &MpvPlayer::playingChanged);
        QSignalSpy position(&player, &MpvPlayer::positionChanged);
        QCOMPARE(player.open(m_clips->clipUrl(u"eight"_s), kHeaders), std::nullopt);
        player.pause();
        QTRY_VERIFY_WITH_TIMEOUT(!position.isEmpty(), 20000); // the file is in
        QTest::qWait(500);
        for (const auto &change : playing)
            QVERIFY(!change.value(0).toBool());
    }

    // libmpv logs a failed open once (with its own youtube-dl hook off): one failure is one
    // error line, and nothing ever plays.
    void failedOpenIsOneLine() {
        MpvPlayer player;
        QSignalSpy errors(&player, &MpvPlayer::errorOccurred);
        QSignalSpy playing(&player, &MpvPlayer::playingChanged);
        QCOMPARE(player.open(m_clips->clipUrl(u"missing"_s), kHeaders), std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(countContaining(errors, u"failed to open"_s) >= 1, 20000);
        // Time for any further line about the same failure to arrive.
        QTest::qWait(1000);
        QCOMPARE(countContaining(errors, u"failed to open"_s), 1);
        QCOMPARE(errors.size(), 1);
        for (const QList<QVariant> &arguments : playing)
            QVERIFY(!arguments.value(0).toBool());
    }

    void refusesWhatIsNotHttp_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << u"file:///etc/hostname"_s;
        QTest::newRow("path") << u"/etc/hostname"_s;
        QTest::newRow("lavfi") << u"av://lavfi:testsrc"_s;
    }
    void refusesWhatIsNotHttp() {
        QFETCH(QString, address);
        MpvPlayer player;
        QSignalSpy playing(&player, &MpvPlayer::playingChanged);
        QVERIFY(player.open(address, kHeaders).has_value());
        QTest::qWait(300);
        QVERIFY(playing.isEmpty());
    }

    void refusesHeadersWithLineBreaks() {
        MpvPlayer player;
        QVERIFY(player.open(m_clips->clipUrl(u"eight"_s), {{"User-Agent", "x\r\nX-Injected: 1"}})
                    .has_value());
    }

    // The connection drops part-way and the link is gone when FFmpeg reconnects: the
    // demuxer would take the cut for the end of the file. It is reported as an open failure.
    void droppedConnectionIsAFailure() {
        MpvPlayer player;
        QCOMPARE(player.setPropertyText(u"speed"_s, u"4"_s), std::nullopt);
        QSignalSpy errors(&player, &MpvPlayer::errorOccurred);
        QSignalSpy position(&player, &MpvPlayer::positionChanged);
        m_clips->setFault(u"dropping"_s, ClipServer::Fault::DropAfterBytes,
                          QFileInfo(TestClips::path({.seconds = 30})).size() / 3);
        QCOMPARE(player.open(m_clips->clipUrl(u"dropping"_s), kHeaders), std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(countContaining(errors, u"failed to open the rest"_s) == 1, 30000);
        QVERIFY(!position.isEmpty());
        const qint64 reached = position.last().value(0).toLongLong();
        QVERIFY2(reached > 2000 && reached < 25000, qPrintable(QString::number(reached)));
        m_clips->setFault(u"dropping"_s, ClipServer::Fault::None);
    }

    void disposedPlayerIsSilent() {
        MpvPlayer player;
        QSignalSpy position(&player, &MpvPlayer::positionChanged);
        QSignalSpy disposed(&player, &MpvPlayer::disposed);
        QCOMPARE(player.open(m_clips->clipUrl(u"eight"_s), kHeaders), std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(!position.isEmpty(), 20000);
        player.dispose();
        QCOMPARE(disposed.size(), 1);
        QVERIFY(player.failure().has_value());
        const qsizetype seen = position.size();
        QTest::qWait(500);
        QCOMPARE(position.size(), seen);
        QVERIFY(player.open(m_clips->clipUrl(u"eight"_s), kHeaders).has_value());
        player.dispose();
        QCOMPARE(disposed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMpvPlayer)
#include "tst_MpvPlayer.moc"
