// Picture-in-picture of the player page in the app's real window (Xvfb with the openbox
// window manager and the app's own window host): P shrinks the window, hides the title bar
// and shows the compact controls; P brings back exactly the geometry it had, also from
// full screen; the page closing while the window is still being shrunk leaves the window
// as it was; the window manager maximising the small window brings the title bar back.
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "ClipServer.h"
#include "GuiTestMain.h"
#include "IsolatedPreferences.h"
#include "PageNavigator.h"
#include "PipWindowHost.h"
#include "PlayerScreen.h"
#include "TestClips.h"
#include "WindowFrameController.h"

#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = 30000;

bool isOnTop(const QWindow *window) {
    return window->flags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

class TestPlayerPipView : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<ClipServer> m_clips;
    QString m_clip;

    PlayerScreen *screenOf(const AppWindowFixture &app) const {
        QQuickItem *view = app.item(u"playerScreenView"_s);
        return view ? view->property("screen").value<PlayerScreen *>() : nullptr;
    }

    PlayerScreen *openPlaying(AppWindowFixture &app) {
        PageNavigator::instance()->open(PlayerScreen::kPlayerPage,
                                        {{u"title"_s, u"Película de prueba"_s},
                                         {u"streamUrl"_s, u"raw-clip"_s},
                                         {u"mediaId"_s, u"movie-1"_s},
                                         {u"mediaType"_s, u"movie"_s}});
        if (!QTest::qWaitFor(
                [&] {
                    return screenOf(app) && screenOf(app)->isPlaying() &&
                           screenOf(app)->videoWidth() > 0;
                },
                kTimeout))
            return nullptr;
        return screenOf(app);
    }

    static bool settled(PlayerScreen *screen) {
        return QTest::qWaitFor([&] { return !screen->isChangingPip(); }, kTimeout);
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_clip = TestClips::path({.seconds = 30, .size = QSize(640, 360)});
        QVERIFY(!m_clip.isEmpty());
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>();
        m_env->setToken(u"viewer-token"_s);
        m_clips = std::make_unique<ClipServer>(m_env->server());
        QVERIFY(m_clips->addClip(u"clip"_s, m_clip));
        m_clips->mapRaw(u"raw-clip"_s, u"clip"_s);
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        WindowFrameController::instance()->setFullScreen(false);
        m_clips.reset();
        m_env.reset();
    }

    // In and out by P, from a normal window and from full screen: the window comes back to
    // the geometry it had before (before full screen, for the second).
    void inAndOut_data() {
        QTest::addColumn<bool>("fromFullScreen");
        QTest::newRow("normal window") << false;
        QTest::newRow("full screen") << true;
    }
    void inAndOut() {
        QFETCH(bool, fromFullScreen);
        AppWindowFixture app;
        QVERIFY(app.start());
        QWindow *window = app.window();
        window->setGeometry(QRect(120, 80, 1100, 640));
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(120, 80, 1100, 640), kTimeout);
        const QRect before = window->geometry();
        PlayerScreen *screen = openPlaying(app);
        QVERIFY(screen);
        if (fromFullScreen) {
            QTest::keyClick(window, Qt::Key_F);
            QTRY_VERIFY_WITH_TIMEOUT(screen->isFullscreen(), kTimeout);
        }

        QTest::keyClick(window, Qt::Key_P);
        QVERIFY(settled(screen));
        QVERIFY(screen->isPipMode());
        QVERIFY(!screen->isFullscreen());
        QCOMPARE(screen->feedbackText(), u"Picture-in-Picture"_s);
        QCOMPARE(window->geometry(),
                 PipWindowHost::pipGeometry(window->screen()->availableGeometry(),
                                            screen->videoWidth(), screen->videoHeight()));
        QVERIFY(isOnTop(window));
        QVERIFY(WindowFrameController::instance()->isFullScreen());
        QQuickItem *titleBar = app.item(u"titleBarLoader"_s);
        QVERIFY(titleBar);
        QTRY_VERIFY(!titleBar->property("active").toBool());
        QQuickItem *pipOverlay = app.item(u"playerPipOverlay"_s);
        QVERIFY(pipOverlay && pipOverlay->isVisible());
        QVERIFY(!app.item(u"playerOverlay"_s)->isVisible());

        // The pointer brings the compact controls; the restore button brings the window.
        QTest::mouseMove(window, QPoint(window->width() / 2, window->height() / 2 + 30));
        QTRY_VERIFY(screen->showPipControls());
        QQuickItem *restore = app.item(u"playerPipRestore"_s);
        QVERIFY(restore);
        QSignalSpy activated(restore, SIGNAL(activated()));
        // Straight onto the button while the controls are still fading in.
        QTest::mouseClick(window, Qt::LeftButton, {}, AppWindowFixture::centerOf(restore));
        QCOMPARE(activated.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isPipMode(), kTimeout);
        QVERIFY(settled(screen));
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), before, kTimeout);
        QVERIFY(!isOnTop(window));
        QCOMPARE(window->windowStates() & Qt::WindowFullScreen, Qt::WindowStates());
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
        QVERIFY(titleBar->property("active").toBool());
        QCOMPARE(screen->feedbackText(), u"Ventana normal"_s);
        QVERIFY(screen->showControls());

        // P and Escape work the same way; Escape does not close the page.
        QTest::keyClick(window, Qt::Key_P);
        QVERIFY(settled(screen));
        QVERIFY(screen->isPipMode());
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(settled(screen));
        QVERIFY(!screen->isPipMode());
        QCOMPARE(PageNavigator::instance()->depth(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), before, kTimeout);
    }

    // The page closes while the window is being shrunk: once the host has done it, the
    // window comes back, without its always-on-top hint, with its title bar.
    void closedWhileShrinking() {
        AppWindowFixture app;
        QVERIFY(app.start());
        QWindow *window = app.window();
        const QRect before = window->geometry();
        PlayerScreen *screen = openPlaying(app);
        QVERIFY(screen);
        screen->togglePip();
        QVERIFY(screen->isChangingPip());
        screen->goBack();
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!PipWindowHost::instance()->isChanging() &&
                                     !PipWindowHost::instance()->isInPip(),
                                 kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), before, kTimeout);
        QVERIFY(!isOnTop(window));
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
    }

    // The window manager maximises the small window: the page leaves picture-in-picture and
    // the title bar comes back.
    void windowManagerRestores() {
        AppWindowFixture app;
        QVERIFY(app.start());
        PlayerScreen *screen = openPlaying(app);
        QVERIFY(screen);
        QTest::keyClick(app.window(), Qt::Key_P);
        QVERIFY(settled(screen));
        QVERIFY(screen->isPipMode());
        QVERIFY(app.windowManager({u"-b"_s, u"add,maximized_vert,maximized_horz"_s}));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isPipMode(), kTimeout);
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
        QVERIFY(screen->showControls());
        QVERIFY(!isOnTop(app.window()));
    }
};

ZENTU_GUI_TEST_MAIN(TestPlayerPipView)
#include "tst_PlayerPipView.moc"
