// A playback session when things go wrong, against a real libmpv (no video or audio output)
// and a scripted service on 127.0.0.1: re-opens after a failed or dropped stream and where
// they continue, the errors it ignores and the ones it shows, an engine that cannot start,
// and the sign-in panel.
#include "LogCapture.h"
#include "MpvPlayer.h"
#include "MpvPlayerTesting.h"
#include "PageFlows.h"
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

namespace {

// Each test opens a player page on a stream that the fixture's clip service fails, cuts or serves
// well, or sends an error text straight through the player's own signal. It then reads what the
// page made of it: its session state, retry count, position and error message. The service's
// counters of resolved addresses and clip requests show whether the page really went back to the
// network. Every test relies on the fixture being started first, and changes to tokens, faults or
// engine options come before the page is opened.
const QString kConnectionText = u"Se interrumpió la conexión con el servidor de streaming. Por "
                                u"favor, verifica tu conexión a internet o reintenta."_s;

} // namespace

// One fixture serves all the tests and is restarted around each. The pages are locals of the test
// functions, so they are destroyed before cleanup stops the service they talk to.
class TestPlayerRecovery : public QObject {
    Q_OBJECT

    PlayerSessionFixture m_fixture;

private slots:
    // A failure here makes Qt Test skip every test function; a failure in init skips only the one
    // about to run.
    void initTestCase() { QVERIFY(m_fixture.prepare()); }
    void init() { QVERIFY(m_fixture.start()); }
    void cleanup() { m_fixture.stop(); }

    // --- Failures and re-opens ---

    void twoReopensThenTheConnectionText() {
        LogCapture log;
        // Declared before the page so that it outlives the page whose signal handler writes to it.
        QList<int> retryCounts;
        auto screen = m_fixture.makeScreen(u"raw-missing"_s);
        connect(screen.get(), &PlayerScreen::sessionChanged, this, [&] {
            const int count = screen->openRetryCount();
            // sessionChanged can come several times with the same count, so only a new non-zero
            // value is kept: 0, 1, 1, 2 is recorded as 1, 2.
            if (count > 0 && (retryCounts.isEmpty() || retryCounts.last() != count))
                retryCounts.append(count);
        });
        QElapsedTimer elapsed;
        elapsed.start();
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasError(), PlayerSessionFixture::kPlayTimeout * 2);
        // Each re-open waits 1.5 s and resolves the address anew.
        QVERIFY(elapsed.elapsed() >= 3000);
        // The first open plus two re-opens: the address is resolved and the clip requested three
        // times.
        QCOMPARE(m_fixture.clips().resolveCount(), 3);
        QCOMPARE(m_fixture.clips().clipRequestCount(u"missing"_s), 3);
        QCOMPARE(retryCounts, (QList<int>{1, 2}));
        QCOMPARE(screen->errorMessage(), kConnectionText);
        QCOMPARE(screen->sessionState(), PlayerScreen::SessionState::Error);
        QCOMPARE(log.linesStartingWith(u"[ZENTU Player]: Reintentando"_s),
                 (QStringList{u"[ZENTU Player]: Reintentando apertura de stream (1/2)..."_s,
                              u"[ZENTU Player]: Reintentando apertura de stream (2/2)..."_s}));
        // All three attempts log a failure, but only the first two are followed by a re-open; the
        // third leads to the error state.
        QCOMPARE(log.linesStartingWith(u"[ZENTU Player MPV Log/Error]: Failed to open"_s).size(),
                 3);

        // "Reintentar" starts counting afresh.
        screen->retry();
        // Read before the event loop runs again, so the reset must happen inside retry() itself.
        // The clip is still missing, so the count then climbs back to 1.
        QCOMPARE(screen->openRetryCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(screen->openRetryCount(), 1, PlayerSessionFixture::kPlayTimeout);
    }

    void ignoredErrorTexts() {
        auto screen = m_fixture.makeScreen(u"raw-10"_s);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        // Attached only once the stream plays, so the changes made by opening it are not counted.
        QSignalSpy session(screen.get(), &PlayerScreen::sessionChanged);
        // The stream stays healthy; only the texts are under test, with TLS in both letter cases
        // and an empty message last.
        for (const QString &message :
             {u"tls: The TLS connection was non-properly terminated."_s, u"TLS: error"_s,
              u"tcp: Connection to tcp://127.0.0.1:9 failed"_s, u"ffurl_read returned error"_s,
              u"Error 0xffffffff"_s, QString()})
            emit screen->player()->errorOccurred(message);
        // Longer than an automatic re-open would wait.
        QTest::qWait(1800);
        QVERIFY(session.isEmpty());
        QVERIFY(!screen->hasError());
        QCOMPARE(screen->openRetryCount(), 0);
        QCOMPARE(m_fixture.clips().resolveCount(), 1);
        QVERIFY(screen->isPlaying());
    }

    void failedToOpenInAnyLetterCaseIsRetried() {
        auto screen = m_fixture.makeScreen(u"raw-10"_s);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        // The stream is playing well, so the text alone causes the re-open. The checks that follow
        // run without a wait: the count and the spinner must change while the signal is being
        // handled.
        emit screen->player()->errorOccurred(u"FAILED TO OPEN http://127.0.0.1:9/x.mkv"_s);
        QCOMPARE(screen->openRetryCount(), 1);
        QVERIFY(!screen->hasError());
        QVERIFY(screen->showBufferingSpinner());
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.clips().resolveCount(), 2,
                                  PlayerSessionFixture::kPlayTimeout);
        // Playing again resets the count.
        QTRY_COMPARE_WITH_TIMEOUT(screen->openRetryCount(), 0, PlayerSessionFixture::kPlayTimeout);
    }

    // No address means no stream to re-open: the page shows the error with the retry count still
    // at 0, unlike a clip that fails to open.
    void resolverFailureIsShown() {
        auto screen = m_fixture.makeScreen(u"raw-nobody-knows"_s);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasError(), PlayerSessionFixture::kPlayTimeout);
        QCOMPARE(screen->errorMessage(),
                 u"No se pudo obtener el enlace de reproducción. Reintenta en unos instantes."_s);
        QCOMPARE(screen->openRetryCount(), 0);
    }

    // After an error at some point, the re-open goes on from there: nothing saved afterwards
    // can put the viewer back at the start.
    void reopenAfterADropKeepsThePosition() {
        PlayerSessionFixture::playAt(4);
        // About 9 s in: past the 5 s below which nothing is resumed, and before the last
        // 15 s, which history counts as watched.
        m_fixture.clips().setFault(u"dropping"_s, ClipServer::Fault::DropAfterBytes,
                                   QFileInfo(m_fixture.clip30()).size() * 3 / 10);
        // Starts at the largest value so that the first position reported after the re-open
        // replaces it.
        qint64 lowestAfterReopen = std::numeric_limits<qint64>::max();
        bool reopened = false;
        auto screen = m_fixture.makeScreen(u"raw-drop"_s);
        // streamOpened also fires for the first open; a second resolved address tells the re-open
        // apart.
        connect(screen.get(), &PlayerScreen::streamOpened, this, [&] {
            if (m_fixture.clips().resolveCount() > 1)
                reopened = true;
        });
        connect(screen.get(), &PlayerScreen::positionChanged, this, [&] {
            if (reopened)
                lowestAfterReopen = std::min(lowestAfterReopen, screen->position());
        });
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(reopened, PlayerSessionFixture::kPlayTimeout * 2);
        const qint64 reached = screen->position();
        // The cut falls at three tenths of the file's bytes, about 9 s of 30; bytes do not map
        // exactly to time, so 6 s is enough.
        QVERIFY2(reached > 6000, qPrintable(QString::number(reached)));
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(screen->position() > reached + 1000,
                                 PlayerSessionFixture::kPlayTimeout);
        // One second of slack for where the seek lands: after reaching 8500 ms, 7500 passes, while
        // a brief jump to 0 fails.
        QVERIFY2(lowestAfterReopen >= reached - 1000,
                 qPrintable(u"%1 after reaching %2"_s.arg(lowestAfterReopen).arg(reached)));
        QVERIFY(screen->resumeToastText().startsWith(u"Reanudando desde "_s));
        QVERIFY(!screen->hasError());
        // The history entry is read only after closing. Playback had moved over a second past the
        // drop by then, so the saved position must be beyond it.
        screen->close();
        const auto saved = PlayerSessionFixture::savedEntry(u"raw-drop"_s);
        QVERIFY(saved);
        QVERIFY(saved->positionMillis > reached);
    }

    void retryAfterAnErrorKeepsThePosition() {
        PlayerSessionFixture::playAt(2);
        auto screen = m_fixture.makeScreen(u"raw-30"_s);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->position() > 7000, PlayerSessionFixture::kPlayTimeout);
        // A text that is neither ignored nor a failed open goes straight to the error panel, with
        // no automatic re-open.
        emit screen->player()->errorOccurred(u"Something unexpected"_s);
        QVERIFY(screen->hasError());
        QCOMPARE(screen->errorMessage(),
                 u"Ocurrió un error al reproducir el video. Por favor, reintenta."_s);
        // Nothing plays on behind the panel.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        // Taken once playback has stopped, so the value no longer moves while retry() is compared
        // with it.
        const qint64 atError = screen->position();
        screen->retry();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        QVERIFY2(screen->position() >= atError - 500,
                 qPrintable(u"%1 after %2"_s.arg(screen->position()).arg(atError)));
    }

    // An engine that cannot start is the page's error state, not a crash.
    void playerThatCannotStartIsAnError() {
        LogCapture log;
        // Set before the page opens, so that the engine it starts receives an option it does not
        // know and fails.
        MpvPlayerTesting::setExtraOptions({{"vo", "null"}, {"no-such-option", "1"}});
        auto screen = m_fixture.makeScreen(u"raw-10"_s);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasError(), PlayerSessionFixture::kPlayTimeout);
        QCOMPARE(screen->errorMessage(),
                 u"Ocurrió un error al reproducir el video. Por favor, reintenta."_s);
        QVERIFY(!log.linesStartingWith(u"Configuración de buffering mpv: "_s).isEmpty());
    }

    // --- Sign-in ---

    void signInPanelWithoutTokenAndNoRequest() {
        m_fixture.env().setToken(std::nullopt);
        auto screen = m_fixture.makeScreen(u"raw-10"_s);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->needsLogin(), PlayerSessionFixture::kPlayTimeout);
        QCOMPARE(screen->sessionState(), PlayerScreen::SessionState::SignIn);
        QVERIFY(!screen->hasError());
        // Gives a late request time to arrive before the count is read.
        QTest::qWait(300);
        QCOMPARE(m_fixture.env().server().requestCount(), 0);

        // Signing in from the panel plays the stream.
        screen->openLogin();
        QCOMPARE(PageNavigator::instance()->topPage(), PageFlows::kSignInPage);
        // The token has to be in place before the pop, because returning with a user is what makes
        // the page open the stream.
        m_fixture.env().setToken(u"viewer-token"_s);
        UserProfile user;
        user.username = u"viewer"_s;
        PageNavigator::instance()->pop(QVariant::fromValue(user));
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), PlayerSessionFixture::kPlayTimeout);
        // Exactly one, since nothing was resolved while the panel was showing.
        QCOMPARE(m_fixture.clips().resolveCount(), 1);
    }

    void dismissedSignInStaysOnThePanel() {
        m_fixture.env().setToken(std::nullopt);
        auto screen = m_fixture.makeScreen(u"raw-10"_s);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->needsLogin(), PlayerSessionFixture::kPlayTimeout);
        screen->openLogin();
        // Popping without a user means the sign-in was dismissed, so the page must neither leave
        // the panel nor send a request.
        PageNavigator::instance()->pop();
        QTest::qWait(300);
        QVERIFY(screen->needsLogin());
        QCOMPARE(m_fixture.env().server().requestCount(), 0);
    }
};

// Runs on a core application with an event loop but no GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestPlayerRecovery)
#include "tst_PlayerRecovery.moc"
