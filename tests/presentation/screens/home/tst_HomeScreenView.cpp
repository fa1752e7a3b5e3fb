// The home page in a real window against zentu-devserver: which bars show at which width,
// tabs switching the body, a reload hiding the bars over a category tab, and a card opening
// its title's page.
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "PageFlows.h"
#include "PageNavigator.h"

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

// Runs the home page in one real window fed by a local server process and checks it by sending
// mouse and key events and reading items back by object name. Qt Test calls the slots in declared
// order, and they all share the window, server and page state set up in initTestCase. Each test
// therefore sets its own window size, and the tab test ends on the first tab because the later
// ones scroll and drag homeLoadedView. Changes that need the event loop are polled with the QTRY
// macros, while plain checks cover what must already hold when a call returns.
class TestHomeScreenView : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Members are destroyed in reverse order, so the preferences, declared first, outlive the
    // server, environment and window.
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<AppWindowFixture> m_app;

    // Looked up afresh on each call, and null until the view exists, so it can be polled during
    // start-up.
    HomeScreen *screen() const {
        QQuickItem *view = m_app->item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    // An item's opacity does not reflect its parents', hence the walk up to the root. A half-faded
    // item still counts as shown, and so does one scrolled out of the window.
    bool isShown(const QString &objectName) const {
        QQuickItem *found = m_app->item(objectName);
        if (!found || !found->isVisible())
            return false;
        // Tab bodies fade out to opacity 0 rather than hiding.
        for (QQuickItem *item = found; item; item = item->parentItem()) {
            if (item->opacity() <= 0 || !item->isEnabled())
                return false;
        }
        return true;
    }

    void resizeTo(const QSize &size) {
        m_app->window()->resize(size);
        QTRY_COMPARE(m_app->window()->size(), size);
    }

    // A loader that is not found reads as inactive.
    bool loaderActive(const QString &name) const {
        QQuickItem *loader = m_app->item(name);
        return loader && loader->property("active").toBool();
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        // The address comes from the running server and is set before the window starts, so the
        // page's first load goes there.
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
        // Narrow layouts start below the window's usual minimum width.
        m_app->window()->setMinimumSize(QSize(320, 320));
        // The null check comes first because the view may not exist yet.
        QTRY_VERIFY_WITH_TIMEOUT(screen() && !screen()->isLoading(), 20000);
        QTRY_VERIFY(isShown(u"homeLoadedView"_s));
    }

    // Browsing never needs the player's engine, so the program comes up without loading it.
    void browsingLeavesTheMediaEngineUnloaded() {
        // Runs before the test that opens a title's page, so the mapped files reflect start-up and
        // the home page alone.
        QFile maps(u"/proc/self/maps"_s);
        if (!maps.open(QIODevice::ReadOnly))
            QSKIP("no /proc/self/maps here");
        QVERIFY(!maps.readAll().contains("/libmpv"));
    }

    // Qt Test runs this after the last test, wherever it is declared. The window goes first, while
    // the server it talks to is still up.
    void cleanupTestCase() {
        m_app.reset();
        m_env.reset();
        m_server.reset();
    }

    void barsFollowTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("bottomBar");
        // 719 and 720 sit on either side of the switch, so a boundary moved by one pixel fails a
        // row.
        QTest::newRow("719: bottom bar, compact top bar") << 719 << true;
        QTest::newRow("720: tabs in the top bar") << 720 << false;
        QTest::newRow("1280") << 1280 << false;
    }

    void barsFollowTheWidth() {
        QFETCH(int, width);
        QFETCH(bool, bottomBar);
        resizeTo(QSize(width, 760));
        QVERIFY(loaderActive(u"topBarLoader"_s));
        QTRY_COMPARE(loaderActive(u"bottomBarLoader"_s), bottomBar);
        QTRY_COMPARE(isShown(u"navTab1"_s), !bottomBar);
        QCOMPARE(isShown(u"bottomTab1"_s), bottomBar);
        // A guest is offered sign-in.
        QVERIFY(isShown(u"navLogin"_s));
        QVERIFY(!isShown(u"navAvatar"_s));
    }

    void tabsSwitchTheBodyAndReloadsHideTheBars() {
        resizeTo(QSize(1280, 720));
        QQuickWindow *window = m_app->window();
        QTRY_VERIFY(isShown(u"navTab1"_s));
        QTest::mouseClick(window, Qt::LeftButton, {},
                          AppWindowFixture::centerOf(m_app->item(u"navTab1"_s)));
        // mouseClick delivers press and release before it returns, so the tab is already selected;
        // only the fade between bodies needs polling.
        QCOMPARE(screen()->selectedTab(), 1);
        QTRY_VERIFY(isShown(u"categoryHeading"_s));
        QTRY_VERIFY(!isShown(u"homeLoadedView"_s));

        // A reload keeps the category on view but takes both bars away until it ends.
        screen()->reload();
        // No event loop runs between reload() and these checks, so loading must begin inside the
        // call itself.
        QVERIFY(screen()->isLoading());
        QVERIFY(!loaderActive(u"topBarLoader"_s));
        QVERIFY(isShown(u"categoryHeading"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!screen()->isLoading(), 20000);
        QVERIFY(loaderActive(u"topBarLoader"_s));
        QCOMPARE(screen()->selectedTab(), 1);

        QTest::mouseClick(window, Qt::LeftButton, {},
                          AppWindowFixture::centerOf(m_app->item(u"navTab0"_s)));
        QTRY_VERIFY(isShown(u"homeLoadedView"_s));
    }

    void pullingTheColumnDownReloads() {
        resizeTo(QSize(1280, 720));
        QQuickItem *column = m_app->item(u"homeLoadedView"_s);
        QVERIFY(column);
        column->setProperty("contentY", 0);
        QSignalSpy started(screen(), &HomeScreen::catalogLoadStarted);
        // A short pull springs back without a reload; a long one reloads on release.
        for (const int distance : {40, 220}) {
            QPoint at(640, 300);
            QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at);
            // Moves in steps of 10 pixels: 40 takes the pointer from y 300 to 340, and 220 takes
            // it to 520, still inside the 720-pixel window.
            for (int moved = 0; moved < distance; moved += 10) {
                at.ry() += 10;
                QTest::mouseMove(m_app->window(), at, 16);
            }
            QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, at, 16);
            if (distance < 100) {
                // Gives an unwanted reload time to start before the count is checked.
                QTest::qWait(400);
                QCOMPARE(started.count(), 0);
            }
        }
        // The count covers both pulls, so 1 means only the long one reloaded.
        QTRY_COMPARE(started.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!screen()->isLoading(), 20000);
        QTRY_VERIFY(isShown(u"homeLoadedView"_s));
    }

    void aCardOpensItsTitleAndEscapeComesBack() {
        resizeTo(QSize(1280, 720));
        QQuickItem *movies = m_app->item(u"moviesShelf"_s);
        QVERIFY(movies);
        QTRY_VERIFY(movies->height() > 0);
        // Scroll the movie row into view, then press its first card.
        QQuickItem *flick = m_app->item(u"homeLoadedView"_s);
        QVERIFY(flick);
        // Leaves 80 pixels above the shelf: a shelf at 900 gives a contentY of 820.
        flick->setProperty("contentY", movies->y() - 80);
        QQuickItem *card = nullptr;
        // Breadth-first: children join the back of the queue, so items nearer the shelf are tried
        // before deeper ones.
        QList<QQuickItem *> queue{movies};
        while (!queue.isEmpty() && !card) {
            QQuickItem *current = queue.takeFirst();
            // The first card; the heading's "Ver todo" takes focus too.
            if (current->activeFocusOnTab() && current->isVisible() &&
                current->objectName() != u"seeAll")
                card = current;
            queue += current->childItems();
        }
        QVERIFY(card);
        const QPoint centre = AppWindowFixture::centerOf(card);
        // A click outside the window would miss the card, so this fails first and reports the
        // position.
        QVERIFY2(QRect(QPoint(0, 0), m_app->window()->size()).contains(centre),
                 qPrintable(u"card at %1,%2"_s.arg(centre.x()).arg(centre.y())));
        QSignalSpy pushed(PageNavigator::instance(), &PageNavigator::pushRequested);
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centre);
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kTitlePage);
        // Leaves time for a second push to show up, so the count proves that one click opens one
        // page.
        QTest::qWait(300);
        QCOMPARE(pushed.count(), 1);
        QTRY_VERIFY(isShown(u"detailScreenView"_s));
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }
};

ZENTU_GUI_TEST_MAIN(TestHomeScreenView)
#include "tst_HomeScreenView.moc"
