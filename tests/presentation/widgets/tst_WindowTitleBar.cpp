// The frameless window and its title bar against a real window manager (openbox under
// Xvfb, started by the test command).
#include "AppWindowFixture.h"
#include "GuiTestMain.h"
#include "WindowFrameController.h"
#include "WindowHost.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using zentu::WindowFrameController;
using zentu::WindowHost;
using zentu::test::AppWindowFixture;

// Each test drives a freshly started app, through real window states, synthetic mouse input or
// window manager requests, and then reads the result back from the window and from named items.
// State changes arrive asynchronously, so most results are polled with the QTRY macros.
class TestWindowTitleBar : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindowFixture> m_app;

    QQuickWindow *window() const { return m_app->window(); }
    QQuickItem *item(const char *name) const { return m_app->item(QString::fromLatin1(name)); }
    // Needs the button to exist, because the lookup result is used directly; the full-screen test
    // calls this only once the bar is back.
    QString middleIcon() const { return item("maximizeButton")->property("icon").toString(); }
    // Tests one bit, so it stays true when other state flags are set as well.
    bool isMaximized() const { return window()->windowStates() & Qt::WindowMaximized; }

    // Waits for the icon as well as the window state, since the two may not change at the same
    // moment.
    void restoreNormal() {
        if (isMaximized()) {
            window()->showNormal();
            QTRY_VERIFY(!isMaximized());
        }
        QTRY_COMPARE(middleIcon(), QStringLiteral("square"));
    }

private slots:
    void init() {
        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
    }

    void cleanup() {
        // The controller is a singleton that outlives the fixture. A failed check returns early
        // from its test, so the flag is cleared here to keep full screen from leaking into the
        // next one.
        WindowFrameController::instance()->setFullScreen(false);
        m_app.reset();
    }

    void opensAtItsSizeCentredAndNormal() {
        QCOMPARE(window()->size(), WindowHost::kInitialSize);
        QVERIFY(window()->flags() & Qt::FramelessWindowHint);
        QCOMPARE(window()->minimumSize(), WindowHost::kMinimumSize);
        const QRect available = window()->screen()->availableGeometry();
        // One pixel of slack covers integer rounding of the two centres. Only x is polled; y is
        // read once x has settled.
        QTRY_VERIFY(qAbs(window()->geometry().center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(window()->geometry().center().y() - available.center().y()) <= 1);
        QVERIFY(!isMaximized());
        QCOMPARE(middleIcon(), QStringLiteral("square"));
    }

    // A window that carries a maximised or full-screen state into start-up still opens
    // at its initial size, not maximised.
    void startupOptionsLeaveRememberedStates() {
        window()->showMaximized();
        QTRY_VERIFY(isMaximized());
        window()->hide();
        // Set while hidden, so the next show would use both states unless applyStartupOptions()
        // clears them.
        window()->setWindowStates(Qt::WindowFullScreen | Qt::WindowMaximized);
        WindowHost::applyStartupOptions(window());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_COMPARE(window()->size(), WindowHost::kInitialSize);
        QCOMPARE(window()->windowStates(), Qt::WindowNoState);
    }

    void windowManagerKeepsTheMinimumSize() {
        // A size above the minimum is granted (so the request really reaches the manager)...
        QVERIFY(m_app->windowManager({QStringLiteral("-e"), QStringLiteral("0,-1,-1,900,600")}));
        QTRY_COMPARE(window()->size(), QSize(900, 600));
        // ...and one below it is not.
        QVERIFY(m_app->windowManager({QStringLiteral("-e"), QStringLiteral("0,-1,-1,400,300")}));
        // A fixed wait, because the window is still 900x600 and already meets the bounds below:
        // polling would pass at once, before the manager had handled the request.
        QTest::qWait(400);
        QVERIFY2(
            window()->width() >= 850 && window()->height() >= 500,
            qPrintable(QStringLiteral("%1x%2").arg(window()->width()).arg(window()->height())));
    }

    void doubleClickMaximisesAndRestores() {
        QQuickItem *dragArea = item("titleBarDragArea");
        QVERIFY(dragArea);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, AppWindowFixture::centerOf(dragArea));
        QTRY_VERIFY(isMaximized());
        QTRY_COMPARE(middleIcon(), QStringLiteral("copy"));

        // The centre is computed again because maximising has changed the bar's width.
        QTest::mouseDClick(window(), Qt::LeftButton, {},
                           AppWindowFixture::centerOf(item("titleBarDragArea")));
        QTRY_VERIFY(!isMaximized());
        QTRY_COMPARE(middleIcon(), QStringLiteral("square"));
    }

    void buttonMaximisesAndRestores() {
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          AppWindowFixture::centerOf(item("maximizeButton")));
        QTRY_VERIFY(isMaximized());
        QTRY_COMPARE(middleIcon(), QStringLiteral("copy"));
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          AppWindowFixture::centerOf(item("maximizeButton")));
        QTRY_VERIFY(!isMaximized());
        QTRY_COMPARE(middleIcon(), QStringLiteral("square"));
    }

    // The change starts outside the app, so the icon has to follow the window's state rather than
    // a click on the button.
    void windowManagerMaximiseSwapsTheIcon() {
        QVERIFY(m_app->windowManager(
            {QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")}));
        QTRY_VERIFY(isMaximized());
        QTRY_COMPARE(middleIcon(), QStringLiteral("copy"));
        QVERIFY(m_app->windowManager(
            {QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}));
        QTRY_COMPARE(middleIcon(), QStringLiteral("square"));
    }

    void closeButtonTurnsRedUnderThePointer() {
        QQuickItem *close = item("closeButton");
        QQuickItem *minimize = item("minimizeButton");
        QCOMPARE(close->property("color").value<QColor>().alpha(), 0);
        QTest::mouseMove(window(), AppWindowFixture::centerOf(close));
        // The value is in ARGB order: FF is full opacity, then red 255, green 69, blue 58.
        QTRY_COMPARE(close->property("color").value<QColor>().rgba(), 0xFFFF453Au);
        QVERIFY(close->property("_isHovered").toBool());

        QTest::mouseMove(window(), AppWindowFixture::centerOf(minimize));
        QTRY_COMPARE(close->property("color").value<QColor>().alpha(), 0);
        // The other buttons get a faint white fill.
        QTRY_VERIFY(minimize->property("color").value<QColor>().alpha() > 0);
        const QColor fill = minimize->property("color").value<QColor>();
        // rgb() and qRgb() both report full opacity, so this compares the colour alone. The
        // faintness is checked next, where 0.2 corresponds to 51 of 255.
        QCOMPARE(fill.rgb(), qRgb(255, 255, 255));
        QVERIFY(fill.alphaF() < 0.2);
    }

    void fullScreenFlagRemovesAndRestoresTheBar() {
        window()->showMaximized();
        QTRY_VERIFY(isMaximized());
        QVERIFY(item("windowTitleBar"));

        WindowFrameController::instance()->setFullScreen(true);
        // The lookup has to come back null, so the bar is gone from the item tree and not just
        // transparent. The page then starts at y 0, and at 38 once the bar returns.
        QTRY_VERIFY(!item("windowTitleBar"));
        QCOMPARE(item("pageLoader")->y(), 0.0);

        WindowFrameController::instance()->setFullScreen(false);
        QTRY_VERIFY(item("windowTitleBar"));
        // The new bar reads the window's state: still maximised.
        QCOMPARE(middleIcon(), QStringLiteral("copy"));
        QCOMPARE(item("pageLoader")->y(), 38.0);
        restoreNormal();
    }
};

ZENTU_GUI_TEST_MAIN(TestWindowTitleBar)
#include "tst_WindowTitleBar.moc"
