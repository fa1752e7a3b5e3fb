// The player's overlay in the app's real window (Xvfb with a window manager, OpenGL): native
// full screen in and out, the page closing while the window manager is still putting the
// window in full screen, where the keyboard goes, and the speed sheet closing before the
// page does.
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "ClipServer.h"
#include "GuiTestMain.h"
#include "IsolatedPreferences.h"
#include "PageNavigator.h"
#include "PlayerScreen.h"
#include "TestClips.h"
#include "WindowFrameController.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = 30000;

bool isFullScreen(const QWindow *window) {
    return (window->windowStates() & Qt::WindowFullScreen) != 0;
}

} // namespace

class TestPlayerOverlayView : public QObject {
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
        if (!QTest::qWaitFor([&] { return screenOf(app) && screenOf(app)->isPlaying(); }, kTimeout))
            return nullptr;
        return screenOf(app);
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

    // F covers the screen and drops the frame's title bar; Escape restores both; a second
    // Escape closes the page.
    void fullScreenInAndOut() {
        AppWindowFixture app;
        QVERIFY(app.start());
        PlayerScreen *screen = openPlaying(app);
        QVERIFY(screen);
        const QSize normal = app.window()->size();
        QTest::keyClick(app.window(), Qt::Key_F);
        QTRY_VERIFY_WITH_TIMEOUT(screen->isFullscreen(), kTimeout);
        QVERIFY(isFullScreen(app.window()));
        QVERIFY(WindowFrameController::instance()->isFullScreen());
        QCOMPARE(screen->feedbackText(), u"Pantalla completa"_s);

        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isFullscreen(), kTimeout);
        QVERIFY(!isFullScreen(app.window()));
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
        QCOMPARE(PageNavigator::instance()->depth(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(app.window()->size(), normal, kTimeout);

        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }

    // The page closes while the window manager is still putting the window in full screen:
    // the page under it gets its window and title bar back.
    void closingDuringTheFullScreenChange() {
        AppWindowFixture app;
        QVERIFY(app.start());
        PlayerScreen *screen = openPlaying(app);
        QVERIFY(screen);
        QPointer<PlayerScreen> guard(screen);
        screen->toggleFullscreen();
        QVERIFY(screen->isChangingFullscreen());
        screen->goBack();
        QVERIFY(!screen->isOpen());
        // The change, and whatever follows it, has run its course.
        QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->isChangingFullscreen(), kTimeout);
        QTest::qWait(2000);
        QVERIFY(!isFullScreen(app.window()));
        QVERIFY(!WindowFrameController::instance()->isFullScreen());
    }

    // Keys reach the page whether the overlay is shown or not; Tab reaches its buttons;
    // when the overlay hides, the keyboard stays with the page.
    void keyboardStaysWithThePage() {
        AppWindowFixture app;
        QVERIFY(app.start());
        PlayerScreen *screen = openPlaying(app);
        QVERIFY(screen);
        QQuickItem *view = app.item(u"playerScreenView"_s);
        QTRY_VERIFY(view->hasActiveFocus());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->showControls(), kTimeout);
        QTest::keyClick(app.window(), Qt::Key_M);
        QCOMPARE(screen->feedbackText(), u"Silenciado"_s);
        QVERIFY(screen->showControls());

        // Tab walks into the overlay's buttons.
        QQuickItem *overlay = app.item(u"playerOverlay"_s);
        QVERIFY(overlay);
        bool reached = false;
        for (int i = 0; i < 12 && !reached; ++i) {
            QTest::keyClick(app.window(), Qt::Key_Tab);
            reached = overlay->hasActiveFocus();
        }
        QVERIFY(reached);
        // The arrows still seek from a focused button.
        const qint64 before = screen->position();
        QTest::keyClick(app.window(), Qt::Key_Right);
        QVERIFY(screen->position() >= before + 9000);

        // The overlay fades: the keyboard goes back to the page, and keys still work.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->showControls(), kTimeout);
        QTRY_VERIFY(view->hasActiveFocus() && !overlay->hasActiveFocus());
        QTest::keyClick(app.window(), Qt::Key_M);
        QCOMPARE(screen->feedbackText(), u"Sonido activado"_s);
    }

    // Escape closes the speed sheet, and only a second one closes the page.
    void speedSheetClosesFirst() {
        AppWindowFixture app;
        QVERIFY(app.start());
        PlayerScreen *screen = openPlaying(app);
        QVERIFY(screen);
        QQuickItem *chip = app.item(u"playerSpeedChip"_s);
        QVERIFY(chip);
        screen->showControlsTemporarily();
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, AppWindowFixture::centerOf(chip));
        QTRY_VERIFY(screen->speedSheetOpen());
        QQuickItem *sheet = app.item(u"playerSpeedSheet"_s);
        QTRY_VERIFY(sheet->hasActiveFocus());
        // Down then Enter picks the speed after the current one.
        QTest::keyClick(app.window(), Qt::Key_Down);
        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_VERIFY(!screen->speedSheetOpen());
        QCOMPARE(screen->feedbackText(), u"Velocidad: 1.25x"_s);

        screen->openSpeedSheet();
        QTRY_VERIFY(sheet->hasActiveFocus());
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QVERIFY(!screen->speedSheetOpen());
        QCOMPARE(PageNavigator::instance()->depth(), 1);
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }
};

ZENTU_GUI_TEST_MAIN(TestPlayerOverlayView)
#include "tst_PlayerOverlayView.moc"
