// The player page in the app's real window (Xvfb, OpenGL): video frames really drawn with
// the subtitle text over them, the screen kept awake, and the ways out and in: Escape, the
// back button, "Iniciar Sesión" and "Reintentar" from the keyboard.
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "ClipServer.h"
#include "GuiTestMain.h"
#include "IsolatedPreferences.h"
#include "MpvVideoItem.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "PlayerScreen.h"
#include "TestClips.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// Milliseconds, as an upper limit: the QTRY macros return as soon as their condition holds, so a
// generous value costs time only when a test fails. Waits without it use Qt's own limit of 5 s.
constexpr int kTimeout = 30000;

// Distinct colours in the middle of the window: a test pattern, not an empty black frame.
int colourCount(const QImage &image) {
    QSet<QRgb> colours;
    // A quarter is left out on every side: a 1280x720 image is sampled in the 640x360 area that
    // starts at (320, 180).
    const QRect middle(image.width() / 4, image.height() / 4, image.width() / 2,
                       image.height() / 2);
    // Every seventh pixel in both directions is enough to tell a pattern from a flat frame. The
    // mask keeps the upper four bits of each channel, so 0x12 and 0x1F count as one shade and
    // slight noise does not add colours. A null image gives an empty rectangle and the result 0.
    for (int y = middle.top(); y < middle.bottom(); y += 7) {
        for (int x = middle.left(); x < middle.right(); x += 7)
            colours.insert(image.pixel(x, y) & 0xF0F0F0);
    }
    return static_cast<int>(colours.size());
}

} // namespace

// Each test starts its own app window, opens the player through the PageNavigator singleton and
// then finds the page's items by object name. The preferences and the clip files are made once for
// the run, while the server environment and the ClipServer on top of it are new for each test.
// Opening returns before the page has loaded anything, so a test first waits for the screen or a
// panel and only then sends keys or mouse events. Checks without a wait are deliberate: they
// expect the effect to be there when the event returns.
class TestPlayerScreenView : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Must outlive m_clips, which is built on its server. Members are destroyed in reverse order,
    // so the declaration order matters.
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<ClipServer> m_clips;
    QString m_clip;
    // Long enough to outlast the controls' hiding twice.
    QString m_longClip;

    // Null until the page's view exists, so callers poll it before they use the result. The
    // pointer belongs to the page: do not keep it past the page's closing.
    PlayerScreen *screenOf(const AppWindowFixture &app) const {
        QQuickItem *view = app.item(u"playerScreenView"_s);
        return view ? view->property("screen").value<PlayerScreen *>() : nullptr;
    }

    // The override cursor belongs to the whole application and is null when nobody has set one,
    // which counts as a visible pointer here.
    static bool blankCursor() {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::BlankCursor;
    }

    // `raw` stands for the unresolved link: init() maps "raw-clip" and "raw-long" to clips, and a
    // name without a mapping leads to the error panel.
    void openPlayer(const QString &raw) {
        PageNavigator::instance()->open(PlayerScreen::kPlayerPage,
                                        {{u"title"_s, u"Película de prueba"_s},
                                         {u"streamUrl"_s, raw},
                                         {u"mediaId"_s, u"movie-1"_s},
                                         {u"mediaType"_s, u"movie"_s}});
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_clip = TestClips::path({.seconds = 8, .size = QSize(640, 360), .subtitles = true});
        // A failure in initTestCase() makes Qt skip all the tests, so a clip that could not be
        // made is reported once, here.
        QVERIFY(!m_clip.isEmpty());
        // The pointer test rests for 4.5 s and then waits up to 8 s more, which the 8 s clip would
        // not last.
        m_longClip = TestClips::path({.seconds = 30, .size = QSize(320, 180)});
        QVERIFY(!m_longClip.isEmpty());
    }

    void init() {
        // The preferences object is shared by the whole run, so what an earlier test stored has to
        // be wiped first.
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>();
        // Signed in is the normal case; the tests for the signed-out viewer take the token away
        // again before they start the window.
        m_env->setToken(u"viewer-token"_s);
        m_clips = std::make_unique<ClipServer>(m_env->server());
        QVERIFY(m_clips->addClip(u"clip"_s, m_clip));
        m_clips->mapRaw(u"raw-clip"_s, u"clip"_s);
        QVERIFY(m_clips->addClip(u"long"_s, m_longClip));
        m_clips->mapRaw(u"raw-long"_s, u"long"_s);
    }

    // The navigator outlives the test's window, and a failed QVERIFY returns with the page still
    // on the stack, so it is emptied here for the next test. The ClipServer goes before the
    // environment whose server it uses.
    void cleanup() {
        PageNavigator::instance()->popToHome();
        m_clips.reset();
        m_env.reset();
    }

    void drawsVideoWithSubtitlesAndClosesOnEscape() {
        AppWindowFixture app;
        QVERIFY(app.start());
        openPlayer(u"raw-clip"_s);
        QTRY_VERIFY_WITH_TIMEOUT(screenOf(app), kTimeout);
        PlayerScreen *screen = screenOf(app);
        auto *video = qobject_cast<MpvVideoItem *>(app.item(u"playerVideo"_s));
        QVERIFY(video);
        QTRY_VERIFY_WITH_TIMEOUT(video->hasFrame(), kTimeout);
        QVERIFY(screen->videoShown());
        // Polled, because a frame being available does not mean that the window has already drawn
        // it. More than 8 coarse colours rule out a black or plain page.
        QTRY_VERIFY_WITH_TIMEOUT(colourCount(app.window()->grabWindow()) > 8, kTimeout);
        QQuickItem *subtitles = app.item(u"playerSubtitles"_s);
        QVERIFY(subtitles);
        QTRY_VERIFY_WITH_TIMEOUT(subtitles->isVisible(), kTimeout);
        QVERIFY(subtitles->property("text").toString().startsWith(u"Subtítulo de prueba"_s));

        QSignalSpy closed(screen, &PlayerScreen::closed);
        QTest::keyClick(app.window(), Qt::Key_Escape);
        // No wait: the signal has to come exactly once, while the key press is being handled.
        QCOMPARE(closed.size(), 1);
        // An invalid value means that the page closed without handing back a result.
        QVERIFY(!closed.first().value(0).isValid());
        QCOMPARE(PageNavigator::instance()->depth(), 0);
    }

    void backButtonCloses() {
        AppWindowFixture app;
        QVERIFY(app.start());
        openPlayer(u"raw-clip"_s);
        // The screen is null at first, so the condition tests it before asking whether it plays.
        QTRY_VERIFY_WITH_TIMEOUT(screenOf(app) && screenOf(app)->isPlaying(), kTimeout);
        QQuickItem *back = app.item(u"playerBackButton"_s);
        QVERIFY(back);
        // The button fades in with the controls; the click waits until it is fully shown.
        QTRY_VERIFY(back->opacity() == 1.0);
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, AppWindowFixture::centerOf(back));
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }

    void signInFromTheKeyboard() {
        // init() has set a token, so it is removed before the window starts and the page opens
        // signed out.
        m_env->setToken(std::nullopt);
        AppWindowFixture app;
        QVERIFY(app.start());
        openPlayer(u"raw-clip"_s);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(u"playerSignInPanel"_s), kTimeout);
        QQuickItem *button = app.item(u"playerSignInButton"_s);
        QVERIFY(button);
        // The focus has to arrive by itself, without Tab or a click; otherwise Return would not
        // reach the button.
        QTRY_VERIFY(button->hasActiveFocus());
        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kSignInPage);
        // Without a session the link must not even be asked for.
        QCOMPARE(m_clips->resolveCount(), 0);
    }

    void retryFromTheKeyboard() {
        AppWindowFixture app;
        QVERIFY(app.start());
        openPlayer(u"raw-nobody-knows"_s);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(u"playerErrorPanel"_s), kTimeout);
        QCOMPARE(app.item(u"playerErrorMessage"_s)->property("text").toString(),
                 u"No se pudo obtener el enlace de reproducción. Reintenta en unos instantes."_s);
        QQuickItem *retry = app.item(u"playerRetryButton"_s);
        QTRY_VERIFY(retry->hasActiveFocus());
        // One request up to here shows that the page does not retry by itself, so the second one
        // below comes from the key.
        QCOMPARE(m_clips->resolveCount(), 1);
        QTest::keyClick(app.window(), Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(m_clips->resolveCount(), 2, kTimeout);
        // Tab reaches "Volver", and it goes back.
        QTRY_VERIFY_WITH_TIMEOUT(app.item(u"playerErrorBack"_s), kTimeout);
        // The button is looked up again because the first panel's item may be gone after the
        // retry. It must have the focus before Tab, which moves on from the focused item.
        QTRY_VERIFY(app.item(u"playerRetryButton"_s)->hasActiveFocus());
        QTest::keyClick(app.window(), Qt::Key_Tab);
        QVERIFY(app.item(u"playerErrorBack"_s)->hasActiveFocus());
        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }

    // The sign-in and error views know full screen too: F enters it, and Escape leaves it
    // before it leaves the page.
    void fullScreenOnThePanels_data() {
        // Both panels go through the same steps; only the session and the raw link decide which
        // one appears.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("panel");
        QTest::newRow("sign-in panel") << false << u"raw-clip"_s << u"playerSignInPanel"_s;
        QTest::newRow("error panel") << true << u"raw-nobody-knows"_s << u"playerErrorPanel"_s;
    }

    void fullScreenOnThePanels() {
        QFETCH(bool, signedIn);
        QFETCH(QString, raw);
        QFETCH(QString, panel);
        if (!signedIn)
            m_env->setToken(std::nullopt);
        AppWindowFixture app;
        QVERIFY(app.start());
        openPlayer(raw);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(panel), kTimeout);
        PlayerScreen *screen = screenOf(app);
        QTest::keyClick(app.window(), Qt::Key_F);
        QTRY_VERIFY(screen->isFullscreen());
        // The screen's flag and the real window state are checked separately, since the flag could
        // change without the window following.
        QTRY_VERIFY(app.window()->windowStates() & Qt::WindowFullScreen);
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!screen->isFullscreen());
        // The first Escape is used up by leaving full screen: the page is still open and on the
        // stack, and only the second one closes it.
        QVERIFY(screen->isOpen());
        QCOMPARE(PageNavigator::instance()->depth(), 1);
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }

    // The pointer as on any desktop player: moving it shows the controls, resting on them
    // keeps them up, and it hides with them over the video.
    void thePointerShowsTheControls() {
        AppWindowFixture app;
        QVERIFY(app.start());
        openPlayer(u"raw-long"_s);
        QTRY_VERIFY_WITH_TIMEOUT(screenOf(app) && screenOf(app)->isPlaying(), kTimeout);
        PlayerScreen *screen = screenOf(app);
        QQuickWindow *window = app.window();
        const QPoint middle(window->width() / 2, window->height() / 2);

        QTest::mouseMove(window, middle);
        QTRY_VERIFY(screen->showControls());
        // Hides the controls at once instead of waiting for their timer, and the pointer has to go
        // in the same step.
        screen->toggleControls();
        QVERIFY(!screen->showControls());
        QVERIFY(screen->pointerHidden());
        QVERIFY(blankCursor());
        // The offset makes this a real change of position, as the pointer already rests in the
        // middle.
        QTest::mouseMove(window, middle + QPoint(12, 8));
        QVERIFY(screen->showControls());
        QVERIFY(!screen->pointerHidden());
        QVERIFY(!blankCursor());

        // Resting on the bottom bar: the controls outlast their 4 s.
        QQuickItem *bar = app.item(u"playerBottomBar"_s);
        QVERIFY(bar);
        // The bar's centre is aimed at only when the overlay has fully faded in.
        QTRY_COMPARE(app.item(u"playerOverlay"_s)->opacity(), 1.0);
        QTest::mouseMove(window, AppWindowFixture::centerOf(bar));
        // A fixed wait, because the point is that nothing happens: 4000 + 500 ms is past the
        // moment when the controls would have gone.
        QTest::qWait(static_cast<int>(PlayerScreen::kHideControlsDelay.count()) + 500);
        QVERIFY(screen->showControls());
        // Off the bars and still: they go, with the pointer.
        QTest::mouseMove(window, middle);
        // 8 s is twice the hiding delay; Qt's usual 5 s would leave only one second to spare.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->showControls(), 8000);
        QVERIFY(blankCursor());
        // Closing the page gives the pointer back.
        PageNavigator::instance()->popToHome();
        // The override cursor is application-wide, so a page that did not take it back would leave
        // the other pages without a pointer.
        QTRY_VERIFY(!blankCursor());
    }
};

ZENTU_GUI_TEST_MAIN(TestPlayerScreenView)
#include "tst_PlayerScreenView.moc"
