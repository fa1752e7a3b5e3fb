// A playback session against a real libmpv (no video or audio output) playing real clips
// from a scripted service on 127.0.0.1: when it resumes and when it does not, the automatic
// next episode, saving progress, and how the page closes.
#include "LogCapture.h"
#include "MpvPlayer.h"
#include "MpvPlayerTesting.h"
#include "PageNavigator.h"
#include "PlayerScreen.h"
#include "PlayerSessionFixture.h"
#include "UserProfile.h"
#include "WatchHistoryItem.h"
#include "WindowFrameController.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

// Plays real clips through a PlayerScreen and checks what the page reports, what lands in the
// watch history and how it closes. Cases that need history store it before open(), since the page
// settles its resume point while starting. libmpv loads, seeks and pauses asynchronously, so state
// that depends on it is polled with QTRY, while effects of close() and goBack() are compared
// straight away. PageNavigator and WindowFrameController are process-wide singletons, so the cases
// touching them also check the state the page leaves behind.
class TestPlayerSession : public QObject {
    Q_OBJECT

    PlayerSessionFixture m_fixture;

private slots:
    void initTestCase() { QVERIFY(m_fixture.prepare()); }
    // Qt Test runs init() and cleanup() around every data row, not just every test function, so
    // each row gets its own start() and stop(). A failed QVERIFY here skips the body of that row.
    void init() { QVERIFY(m_fixture.start()); }
    void cleanup() { m_fixture.stop(); }

    // --- Resuming ---

    // 5000 is no resume (and history is not asked); 5001 seeks there once the length is known.
    void startPosition_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<bool>("resumes");
        QTest::newRow("5000") << qint64(5000) << false;
        QTest::newRow("5001") << qint64(5001) << true;
    }
    void startPosition() {
        QFETCH(qint64, start);
        QFETCH(bool, resumes);
        // A saved entry the page must not use when it is given a start position.
        PlayerSessionFixture::storeHistory(
            {PlayerSessionFixture::entry(u"series-1"_s, u"raw-10"_s, 8000, 10000)});
        auto screen = m_fixture.makeScreen(u"raw-10"_s);
        screen->setStartPositionMs(start);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        if (resumes) {
            // The pending target is the given 5001, not the saved 8000, so the start position wins
            // over history.
            QCOMPARE(screen->pendingResumeMs(), std::optional<qint64>(5001));
            QTRY_VERIFY_WITH_TIMEOUT(screen->position() >= 5001,
                                     PlayerSessionFixture::kPlayTimeout);
            // The toast shows whole seconds: 5001 ms reads 00:05.
            QCOMPARE(screen->resumeToastText(), u"Reanudando desde 00:05"_s);
        } else {
            QCOMPARE(screen->pendingResumeMs(), std::nullopt);
            // The bound lies below both 5000 and the saved 8000, so a seek to either would fail
            // here, while the little that played since isPlaying() turned true still fits.
            QVERIFY2(screen->position() < 4000, qPrintable(QString::number(screen->position())));
            QCOMPARE(screen->resumeToastText(), QString());
        }
    }

    void savedEntryResumes_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("resumes");
        // Of 30,000 ms, 28,200 is 94% and 28,800 is 96%. The point from which an entry counts as
        // watched lies between the two rows.
        QTest::newRow("94%") << qint64(28'200) << true;
        QTest::newRow("96%") << qint64(28'800) << false;
    }
    void savedEntryResumes() {
        QFETCH(qint64, position);
        QFETCH(bool, resumes);
        PlayerSessionFixture::storeHistory(
            {PlayerSessionFixture::entry(u"series-1"_s, u"raw-30"_s, position, 30'000)});
        auto screen = m_fixture.makeScreen(u"raw-30"_s);
        // Created before open(), so that even a toast shown and cleared again during start would
        // be counted.
        QSignalSpy toast(screen.get(), &PlayerScreen::resumeToastChanged);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        if (!resumes) {
            QCOMPARE(screen->pendingResumeMs(), std::nullopt);
            QVERIFY(screen->position() < 4000);
            QVERIFY(toast.isEmpty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(screen->position() >= position,
                                 PlayerSessionFixture::kPlayTimeout);
        // The entry's 28,200 ms is cut down to 28 whole seconds.
        QCOMPARE(screen->resumeToastText(), u"Reanudando desde 00:28"_s);
        // The clock starts once the toast has already been seen, so it measures slightly less than
        // the real display time. Only 1.8 s of clip remain after 28,200 ms, so lasting 2.5 s also
        // means the toast outlives the end of playback.
        QElapsedTimer shown;
        shown.start();
        QTRY_VERIFY_WITH_TIMEOUT(screen->resumeToastText().isEmpty(), 10000);
        QVERIFY(shown.elapsed() >= 2500);
    }

    // History keeps one entry per title: episode 5's position is not episode 1's.
    void resumesOnlyTheSameEpisode() {
        // The entry has the same title as the page but another raw id, and at 20,000 of 30,000 ms
        // it is far from finished. Only the episode mismatch can keep it from being used.
        PlayerSessionFixture::storeHistory(
            {PlayerSessionFixture::entry(u"series-1"_s, u"raw-episode-5"_s, 20'000, 30'000)});
        auto screen = m_fixture.makeScreen(u"raw-30"_s);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        QCOMPARE(screen->pendingResumeMs(), std::nullopt);
        QVERIFY2(screen->position() < 4000, qPrintable(QString::number(screen->position())));
    }

    // --- Next episode ---

    void nextEpisode_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<bool>("jumps");
        // Both rows start 4.5 s before the end of their clip and above the 5000 ms resume limit,
        // so the clip's length is what decides whether the page jumps.
        QTest::newRow("30 s clip") << u"raw-30"_s << qint64(25'500) << true;
        QTest::newRow("20 s clip") << u"raw-20"_s << qint64(15'500) << false;
    }
    void nextEpisode() {
        QFETCH(QString, raw);
        QFETCH(qint64, start);
        QFETCH(bool, jumps);
        PlayerSessionFixture::playAt(2);
        // Puts the player page on the navigation stack, making the depth 1. The page's own closing
        // has to bring it back to 0.
        PageNavigator::instance()->open(PlayerScreen::kPlayerPage);
        qint64 positionAtClose = -1;
        auto screen = m_fixture.makeScreen(raw);
        screen->setHasNextEpisode(true);
        screen->setStartPositionMs(start);
        QSignalSpy closed(screen.get(), &PlayerScreen::closed);
        // The lambda runs synchronously inside the signal, so it reads the position at the moment
        // of closing. Reading it after the wait could be too late, because closing also ends the
        // player.
        connect(screen.get(), &PlayerScreen::closed, this,
                [&] { positionAtClose = screen->position(); });
        screen->open();
        if (jumps) {
            QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, PlayerSessionFixture::kPlayTimeout);
            // The close result tells whoever opened the page to go on with the next episode; a
            // plain goBack() carries no value.
            QCOMPARE(closed.first().value(0).toString(), u"next"_s);
            // Reaching 29,000 shows that the jump came in the clip's last second and not right
            // after the seek to 25,500.
            QVERIFY2(positionAtClose >= 29'000, qPrintable(QString::number(positionAtClose)));
            QVERIFY(screen->nextEpisodeTriggered());
            QCOMPARE(PageNavigator::instance()->depth(), 0);
            QVERIFY(!screen->isOpen());
        } else {
            // Both waits are needed: the first gets near the end, the second lets the clip stop.
            // Only then does the absence of a closed signal prove that no jump happened.
            QTRY_VERIFY_WITH_TIMEOUT(screen->position() >= 19'000,
                                     PlayerSessionFixture::kPlayTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
            QVERIFY(closed.isEmpty());
            QVERIFY(!screen->nextEpisodeTriggered());
            QVERIFY(screen->isOpen());
            QCOMPARE(PageNavigator::instance()->depth(), 1);
        }
    }

    // --- Progress ---

    void progressIsSavedWhilePlayingAndOnCloseWhilePaused() {
        auto screen = m_fixture.makeScreen(u"raw-30"_s);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->position() > 2500, PlayerSessionFixture::kPlayTimeout);
        // The 4-second save.
        QTRY_VERIFY_WITH_TIMEOUT(PlayerSessionFixture::savedEntry(u"raw-30"_s).has_value(), 10000);
        screen->player()->pause();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        // Lets late position updates arrive after the pause. The saved value is compared with
        // pausedAt exactly, so a position still moving would make the test flaky.
        QTest::qWait(300);
        const qint64 pausedAt = screen->position();
        // Set only so that close() has a full screen to leave.
        WindowFrameController::instance()->setFullScreen(true);
        screen->close();
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
        // Read without waiting: close() must have written the entry by the time it returns, even
        // though playback was paused.
        const auto saved = PlayerSessionFixture::savedEntry(u"raw-30"_s);
        QVERIFY(saved);
        QCOMPARE(saved->positionMillis, pausedAt);
        // The length comes from the real file and need not be exactly 30,000 ms, hence the
        // tolerance.
        QVERIFY(qAbs(saved->durationMillis - 30'000) < 150);
        QCOMPARE(saved->mediaId, u"series-1"_s);
        QCOMPARE(saved->episodeTitleText(), u"T1 E1"_s);
        QCOMPARE(saved->type, u"series"_s);
        QCOMPARE(saved->bannerUrlText(), u"http://127.0.0.1:9/banner.jpg"_s);
        QCOMPARE(saved->genres, QStringList{u"Drama"_s});
    }

    void goingBackHandsBackNothing() {
        PageNavigator::instance()->open(PlayerScreen::kPlayerPage);
        auto screen = m_fixture.makeScreen(u"raw-10"_s);
        QSignalSpy closed(screen.get(), &PlayerScreen::closed);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        screen->goBack();
        QCOMPARE(closed.size(), 1);
        // An invalid QVariant means no result, which the opener can tell apart from "next".
        QVERIFY(!closed.first().value(0).isValid());
        QCOMPARE(PageNavigator::instance()->depth(), 0);
        // The player is gone with the page.
        QVERIFY(screen->player()->failure().has_value());
    }
};

QTEST_GUILESS_MAIN(TestPlayerSession)
#include "tst_PlayerSession.moc"
