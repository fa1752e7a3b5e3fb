// Picture-in-picture on the player page against a real libmpv (no video or audio output) and
// a stand-in window host on the channel: what the page does when the host answers true,
// false, nothing or fails; the size it asks for; leaving by P, Escape and the restore
// button; full screen left first; the host changing the mode by itself; the page closing
// while the host is still at work; and the compact controls.
#include "MethodChannel.h"
#include "PipService.h"
#include "PlayerScreen.h"
#include "PlayerSessionFixture.h"
#include "WindowFrameController.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = PlayerSessionFixture::kPlayTimeout;

struct Call {
    QString method;
    QVariant argument;
};

// What the stand-in host answers: true, false, nothing, or a failure.
enum class Answer { True, False, Nothing, Throws };

MethodChannel &pipChannel() {
    return MethodChannel::named(PipService::channelName());
}

// A host that answers later, once released: shared between the test and the answers on
// their way.
struct PendingHost {
    QList<Call> calls;
    bool released = false;
    bool answer = true;
};

QCoro::Task<QVariant> answerWhenReleased(std::shared_ptr<PendingHost> host, QString method) {
    // Exit answers at once; an entry waits for the test.
    if (method == u"enterPip") {
        while (!host->released) {
            QTimer tick;
            tick.setSingleShot(true);
            tick.start(10);
            co_await tick;
        }
        co_return QVariant(host->answer);
    }
    co_return QVariant(true);
}

} // namespace

Q_DECLARE_METATYPE(Answer)

class TestPlayerPip : public QObject {
    Q_OBJECT

    PlayerSessionFixture m_fixture;
    QList<Call> m_calls;

    void installHost(Answer answer) {
        pipChannel().setHostHandler(
            [this, answer](const QString &method, const QVariant &argument) -> QVariant {
                m_calls.append({method, argument});
                switch (answer) {
                case Answer::True:
                    return true;
                case Answer::False:
                    return false;
                case Answer::Nothing:
                    return {};
                case Answer::Throws:
                    throw std::runtime_error("the host failed");
                }
                return {};
            });
    }

    QStringList methods() const {
        QStringList names;
        for (const Call &call : m_calls)
            names.append(call.method);
        return names;
    }

    std::unique_ptr<PlayerScreen> playing(const QString &raw = u"raw-30"_s) {
        auto screen = m_fixture.makeScreen(raw);
        screen->open();
        if (!QTest::qWaitFor(
                [&] {
                    return screen->isPlaying() && screen->videoWidth() > 0 &&
                           screen->videoHeight() > 0;
                },
                kTimeout))
            return nullptr;
        return screen;
    }

    static bool settled(const PlayerScreen &screen) {
        return QTest::qWaitFor([&] { return !screen.isChangingPip(); }, kTimeout);
    }

    static bool pressP(PlayerScreen &screen) {
        return screen.handleKey(Qt::Key_P, Qt::NoModifier, u"p"_s, false) && settled(screen);
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.prepare()); }
    void init() {
        QVERIFY(m_fixture.start());
        m_calls.clear();
    }
    void cleanup() {
        m_fixture.stop();
        pipChannel().setHostHandler({});
        WindowFrameController::instance()->setFullScreen(false);
    }

    // The host's answer decides: only a true enters; anything else is "PiP no disponible"
    // and leaves the page as it was.
    void hostAnswers_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("inPip");
        QTest::addColumn<QString>("toast");
        QTest::newRow("true") << Answer::True << true << u"Picture-in-Picture"_s;
        QTest::newRow("false") << Answer::False << false << u"PiP no disponible"_s;
        QTest::newRow("nothing") << Answer::Nothing << false << u"PiP no disponible"_s;
        QTest::newRow("a failure") << Answer::Throws << false << u"PiP no disponible"_s;
    }
    void hostAnswers() {
        QFETCH(Answer, answer);
        QFETCH(bool, inPip);
        QFETCH(QString, toast);
        installHost(answer);
        auto screen = playing();
        QVERIFY(screen);
        QVERIFY(screen->showControls());
        QVERIFY(pressP(*screen));
        QCOMPARE(screen->isPipMode(), inPip);
        QCOMPARE(screen->feedbackText(), toast);
        QCOMPARE(WindowFrameController::instance()->isFullScreen(), inPip);
        QCOMPARE(screen->showControls(), !inPip);
        // The video's own size is asked for.
        QCOMPARE(methods(), QStringList{u"enterPip"_s});
        const QVariantMap size = m_calls.first().argument.toMap();
        QCOMPARE(size.value(u"width"_s).toInt(), screen->videoWidth());
        QCOMPARE(size.value(u"height"_s).toInt(), screen->videoHeight());
    }

    // No host at all is the same as "no".
    void noHost() {
        auto screen = playing();
        QVERIFY(screen);
        QVERIFY(pressP(*screen));
        QVERIFY(!screen->isPipMode());
        QCOMPARE(screen->feedbackText(), u"PiP no disponible"_s);
    }

    // Before the video's size is known, a 16-by-9 window is asked for.
    void sizeUnknown() {
        installHost(Answer::True);
        m_fixture.clips().holdResolutions(true);
        auto screen = m_fixture.makeScreen(u"raw-30"_s);
        screen->open();
        screen->togglePip();
        QVERIFY(settled(*screen));
        QCOMPARE(m_calls.size(), 1);
        const QVariantMap size = m_calls.first().argument.toMap();
        QCOMPARE(size, (QVariantMap{{u"width"_s, 16}, {u"height"_s, 9}}));
        QVERIFY(screen->isPipMode());
    }

    // P, Escape and the restore button all come back; Escape does not close the page.
    void leaving_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("P") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("restore button") << 2;
    }
    void leaving() {
        QFETCH(int, how);
        installHost(Answer::True);
        auto screen = playing();
        QVERIFY(screen);
        QVERIFY(pressP(*screen));
        QVERIFY(screen->isPipMode());
        if (how == 0)
            QVERIFY(pressP(*screen));
        else if (how == 1)
            QVERIFY(screen->handleKey(Qt::Key_Escape, Qt::NoModifier, {}, false));
        else
            screen->togglePip();
        QVERIFY(settled(*screen));
        QCOMPARE(methods(), (QStringList{u"enterPip"_s, u"exitPip"_s}));
        QVERIFY(!screen->isPipMode());
        QVERIFY(screen->isOpen());
        QVERIFY(screen->showControls());
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
        QCOMPARE(screen->feedbackText(), u"Ventana normal"_s);
    }

    // From full screen, full screen is left first, then the window shrinks.
    void fromFullScreen() {
        installHost(Answer::True);
        auto screen = playing();
        QVERIFY(screen);
        QVERIFY(screen->handleKey(Qt::Key_F, Qt::NoModifier, u"f"_s, false));
        QTRY_VERIFY(screen->isFullscreen());
        QVERIFY(pressP(*screen));
        QVERIFY(!screen->isFullscreen());
        QVERIFY(screen->isPipMode());
        QVERIFY(WindowFrameController::instance()->isFullScreen());
        // F in the small window changes nothing.
        QVERIFY(screen->handleKey(Qt::Key_F, Qt::NoModifier, u"f"_s, false));
        QVERIFY(!screen->isFullscreen() && !screen->isChangingFullscreen());
        QVERIFY(pressP(*screen));
        QVERIFY(!screen->isFullscreen());
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
    }

    // The host leaves picture-in-picture by itself: the page and the window frame follow,
    // so the title bar comes back.
    void hostChangesTheMode() {
        installHost(Answer::True);
        auto screen = playing();
        QVERIFY(screen);
        QVERIFY(pressP(*screen));
        QVERIFY(WindowFrameController::instance()->isFullScreen());
        QVERIFY(pipChannel().notifyApp(u"onPipModeChanged"_s, false));
        QVERIFY(!screen->isPipMode());
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
        QVERIFY(screen->showControls());
        QVERIFY(pipChannel().notifyApp(u"onPipModeChanged"_s, true));
        QVERIFY(screen->isPipMode());
        QVERIFY(!screen->showControls());
        QVERIFY(WindowFrameController::instance()->isFullScreen());
        // A closed page no longer listens.
        screen->goBack();
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
        QVERIFY(pipChannel().notifyApp(u"onPipModeChanged"_s, true));
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
    }

    // The page closes while the host is still shrinking the window: once the host says it
    // did, the window is asked back; when it says it did not, nothing more is asked.
    void closedWhilePending_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("entered") << true << QStringList{u"enterPip"_s, u"exitPip"_s};
        QTest::newRow("refused") << false << QStringList{u"enterPip"_s};
    }
    void closedWhilePending() {
        QFETCH(bool, answer);
        QFETCH(QStringList, calls);
        auto host = std::make_shared<PendingHost>();
        host->answer = answer;
        pipChannel().setAsyncHostHandler([host](const QString &method, const QVariant &argument) {
            host->calls.append({method, argument});
            return answerWhenReleased(host, method);
        });
        auto screen = playing();
        QVERIFY(screen);
        QPointer<PlayerScreen> guard(screen.get());
        screen->togglePip();
        QVERIFY(screen->isChangingPip());
        screen->goBack();
        QVERIFY(!screen->isOpen());
        // The page is gone altogether by the time the host answers.
        screen.reset();
        host->released = true;
        QTest::qWait(300);
        QStringList names;
        for (const Call &call : host->calls)
            names.append(call.method);
        QCOMPARE(names, calls);
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
    }

    // The compact controls: shown by the pointer, hidden 3 s after, a tap toggles them, the
    // buttons keep them up, and the close button leaves picture-in-picture before closing.
    void compactControls() {
        installHost(Answer::True);
        auto screen = playing();
        QVERIFY(screen);
        QVERIFY(pressP(*screen));
        QVERIFY(!screen->showPipControls());
        screen->pipPointerEntered();
        QVERIFY(screen->showPipControls());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->showPipControls(), 6000);
        screen->pipTapped();
        QVERIFY(screen->showPipControls());
        screen->pipTapped();
        QVERIFY(!screen->showPipControls());

        screen->pipTapped();
        const qint64 before = screen->position();
        screen->pipSeek(10);
        QVERIFY(screen->position() >= before + 9000);
        QVERIFY(screen->showPipControls());
        const bool wasPlaying = screen->isPlaying();
        screen->pipTogglePlayPause();
        QTRY_COMPARE_WITH_TIMEOUT(screen->isPlaying(), !wasPlaying, kTimeout);

        QSignalSpy closed(screen.get(), &PlayerScreen::closed);
        screen->closeFromPip();
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kTimeout);
        QCOMPARE(methods(), (QStringList{u"enterPip"_s, u"exitPip"_s}));
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
    }
};

QTEST_GUILESS_MAIN(TestPlayerPip)
#include "tst_PlayerPip.moc"
