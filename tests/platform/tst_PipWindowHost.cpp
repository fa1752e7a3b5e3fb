// The window host's side of picture-in-picture on the app's real window (Xvfb with the
// openbox window manager): where the small window goes and how big it is, the exact
// geometry and state it comes back to (from a normal, maximised or full-screen window),
// answers that say whether the window changed, and the window manager restoring the small
// window by itself.
#include "AppWindowFixture.h"
#include "GuiTestMain.h"
#include "PipService.h"
#include "PipWindowHost.h"
#include "TaskWaiting.h"

#include <QScreen>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = 10000;

} // namespace

class TestPipWindowHost : public QObject {
    Q_OBJECT

    static bool enter(int width, int height) {
        return waitForTask(PipService::enterPip(width, height), std::chrono::seconds(20));
    }
    static bool leave() { return waitForTask(PipService::exitPip(), std::chrono::seconds(20)); }

private slots:
    void cleanup() { PipService::setPipModeListener({}); }

    void geometry_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QRect>("expected");
        const QRect fullHd(0, 0, 1920, 1050);
        QTest::newRow("16:9 on a 1920 screen")
            << fullHd << QSize(1920, 1080) << QRect(1920 - 24 - 480, 1050 - 24 - 270, 480, 270);
        QTest::newRow("unknown size is 16:9")
            << fullHd << QSize(0, 0) << QRect(1920 - 24 - 480, 1050 - 24 - 270, 480, 270);
        QTest::newRow("scope picture")
            << fullHd << QSize(1920, 800) << QRect(1920 - 24 - 480, 1050 - 24 - 200, 480, 200);
        QTest::newRow("portrait keeps to half the height")
            << fullHd << QSize(1080, 1920) << QRect(1920 - 24 - 295, 1050 - 24 - 525, 295, 525);
        QTest::newRow("small screen keeps a usable width")
            << QRect(0, 0, 1024, 740) << QSize(16, 9)
            << QRect(1024 - 24 - 320, 740 - 24 - 180, 320, 180);
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 1280, 1024) << QSize(1280, 720)
            << QRect(1920 + 1280 - 24 - 320, 1024 - 24 - 180, 320, 180);
    }
    void geometry() {
        QFETCH(QRect, available);
        QFETCH(QSize, video);
        QFETCH(QRect, expected);
        QCOMPARE(PipWindowHost::pipGeometry(available, video.width(), video.height()), expected);
    }

    // In and out: the small window is always on top in the screen's corner, and the window
    // comes back to exactly where and how it was.
    void inAndOut_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("normal") << int(Qt::WindowNoState);
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }
    void inAndOut() {
        QFETCH(int, state);
        AppWindowFixture app;
        QVERIFY(app.start());
        QWindow *window = app.window();
        window->setGeometry(QRect(130, 90, 1000, 620));
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(130, 90, 1000, 620), kTimeout);
        const QRect normal = window->geometry();
        if (state != Qt::WindowNoState) {
            window->setWindowStates(Qt::WindowStates(state));
            const QRect covering = state == Qt::WindowMaximized
                                       ? window->screen()->availableGeometry()
                                       : window->screen()->geometry();
            QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), covering, kTimeout);
        }
        const QRect before = window->geometry();
        const Qt::WindowFlags flags = window->flags();
        const QSize minimum = window->minimumSize();

        QVERIFY(enter(1280, 720));
        const QRect small =
            PipWindowHost::pipGeometry(window->screen()->availableGeometry(), 16, 9);
        QCOMPARE(window->geometry(), small);
        QVERIFY(window->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen),
                 Qt::WindowStates());
        // Already small: nothing changes, so the answer is no.
        QVERIFY(!enter(1280, 720));

        QVERIFY(leave());
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), before, kTimeout);
        QCOMPARE(window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen),
                 Qt::WindowStates(state));
        QCOMPARE(window->flags(), flags);
        QCOMPARE(window->minimumSize(), minimum);
        // Nothing left to leave.
        QVERIFY(!leave());

        // Back to normal, the window has the geometry it had before it was maximised.
        if (state != Qt::WindowNoState) {
            window->setWindowStates(Qt::WindowNoState);
            QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), normal, kTimeout);
        }
    }

    // The window manager maximises the small window: the host gives it its normal options
    // back and tells the app.
    void windowManagerRestores() {
        AppWindowFixture app;
        QVERIFY(app.start());
        QList<bool> modes;
        PipService::setPipModeListener([&](bool inPip) { modes.append(inPip); });
        QVERIFY(enter(16, 9));
        QVERIFY(app.windowManager({u"-b"_s, u"add,maximized_vert,maximized_horz"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(modes, QList<bool>{false}, kTimeout);
        QVERIFY(!PipWindowHost::instance()->isInPip());
        QVERIFY(!app.window()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(app.window()->minimumSize(), QSize(850, 500));
        QVERIFY(!leave());
    }
};

ZENTU_GUI_TEST_MAIN(TestPipWindowHost)
#include "tst_PipWindowHost.moc"
