// Renders the category tabs and the search page to PNG files in <build>/screenshots
// against zentu-devserver, at 1280x720, 1920x1080 and 700x800: the three tabs, the kids
// variants, the load-more pill at the end of a grid (loading and failed), search with
// results, without results and with an empty query, and both pages when the service
// cannot be reached.
#include "ApiConstants.h"
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "CategoryCatalog.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "LoopbackFetch.h"
#include "NetworkImagesSettled.h"
#include "PageNavigator.h"
#include "ProfileService.h"
#include "SearchScreen.h"
#include "TaskWaiting.h"
#include "TestPaths.h"
#include "WindowTyping.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

const QList<QSize> kSizes{QSize(1280, 720), QSize(1920, 1080), QSize(700, 800)};

AccountProfile kidsProfile() {
    AccountProfile kids;
    kids.id = u"kids"_s;
    kids.name = u"Peques"_s;
    kids.isKids = true;
    return kids;
}

} // namespace

class TestBrowsingScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    QDir m_out;

    static HomeScreen *homeOf(const AppWindowFixture &app) {
        QQuickItem *view = app.item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    // The catalogue of the selected tab (the others stay made but transparent).
    static QQuickItem *catalogView(const AppWindowFixture &app) {
        QList<QQuickItem *> queue{app.window()->contentItem()};
        while (!queue.isEmpty()) {
            QQuickItem *current = queue.takeFirst();
            if (current->objectName() == u"categoryCatalogView" && current->parentItem() &&
                current->parentItem()->opacity() > 0.99)
                return current;
            queue += current->childItems();
        }
        return nullptr;
    }

    static CategoryCatalog *catalogOf(QQuickItem *view) {
        return view ? view->property("screen").value<CategoryCatalog *>() : nullptr;
    }

    static SearchScreen *searchOf(const AppWindowFixture &app) {
        QQuickItem *view = app.item(u"searchScreenView"_s);
        return view ? view->property("screen").value<SearchScreen *>() : nullptr;
    }

    void resizeTo(AppWindowFixture &app, const QSize &size) {
        app.window()->setMinimumSize(QSize(320, 320));
        app.window()->resize(size);
        QTRY_COMPARE(app.window()->size(), size);
    }

    // posters: the page shows poster cards, whose pictures are awaited.
    void save(AppWindowFixture &app, const QString &name, bool posters = true) {
        // No page on its way in or out, and the pointer off the cards (a hovered card grows).
        QQuickItem *stack = app.item(u"pageStack"_s);
        QVERIFY(stack);
        QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 10000);
        QTest::mouseMove(app.window(), QPoint(2, app.window()->height() / 3));
        QTest::qWait(700);
        if (posters)
            QTRY_VERIFY_WITH_TIMEOUT(networkImagesSettled(app.window()), 30000);
        const QImage image = app.window()->grabWindow();
        QVERIFY(!image.isNull());
        const QString file = m_out.filePath(
            u"%1-%2x%3.png"_s.arg(name).arg(app.window()->width()).arg(app.window()->height()));
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // As far down as a viewer can scroll: the end of the content and the margin below it,
    // which keeps the last row clear of the bottom bar (positionViewAtEnd leaves it out).
    static void scrollToEnd(QQuickItem *grid) {
        const qreal end = grid->property("contentHeight").toReal() +
                          grid->property("originY").toReal() +
                          grid->property("bottomMargin").toReal() - grid->height();
        grid->setProperty("contentY", end);
    }

    // The app on a category tab, loaded, saved at every size.
    void renderTab(int tab, const QString &name) {
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(homeOf(app) && !homeOf(app)->isLoading(), 30000);
        homeOf(app)->setSelectedTab(tab);
        QTRY_VERIFY(catalogOf(catalogView(app)));
        CategoryCatalog *catalog = catalogOf(catalogView(app));
        QTRY_VERIFY_WITH_TIMEOUT(!catalog->isLoading(), 30000);
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            save(app, name);
        }
    }

    // The search page with `query` typed, in the state it settles in.
    void renderSearch(const QString &query, const QString &name, bool posters) {
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(homeOf(app) && !homeOf(app)->isLoading(), 30000);
        homeOf(app)->openSearch();
        QTRY_VERIFY(searchOf(app));
        SearchScreen *search = searchOf(app);
        QTRY_VERIFY(app.item(u"searchInput"_s)->hasActiveFocus());
        if (!query.isEmpty()) {
            typeText(app.window(), query);
            QTRY_VERIFY_WITH_TIMEOUT(!search->isDebouncing() && !search->isLoading(), 15000);
        }
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            save(app, name, posters);
        }
        PageNavigator::instance()->popToHome();
    }

private slots:
    void initTestCase() {
        m_out.setPath((binaryDir().isEmpty() ? QDir::currentPath() : binaryDir()) +
                      u"/screenshots"_s);
        QVERIFY(m_out.mkpath(u"."_s));
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        m_env.reset();
    }

    void movies() { renderTab(1, u"catalog-movies"_s); }
    void series() { renderTab(2, u"catalog-series"_s); }
    void anime() { renderTab(3, u"catalog-anime"_s); }

    void kidsMovies() {
        ProfileService::instance()->setActiveProfile(kidsProfile());
        renderTab(1, u"catalog-kids"_s);
    }

    // The pill while the next page is on its way (under the 8 placeholder cards) and after
    // it failed (a retry). A scripted service answers the first page as zentu-devserver
    // does (its posters still come from there) and holds or refuses the second.
    void loadMorePillStates_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("catalog-load-more-loading") << false;
        QTest::newRow("catalog-load-more-failed") << true;
    }

    void loadMorePillStates() {
        QFETCH(bool, fails);
        const QString devserver = m_server->baseUrl();
        auto fetch =
            LoopbackFetch::get(QUrl(devserver + u"/api/contents?type=movie&limit=24&page=1"_s),
                               {{"X-API-Token", ApiConstants::clientKey().toUtf8()}});
        const LoopbackFetch::Reply first = waitForTask(std::move(fetch));
        QCOMPARE(first.status, 200);
        // Relative poster addresses would resolve against the scripted service.
        const QByteArray firstPage =
            QByteArray(first.body).replace("\"/img/", "\"" + devserver.toUtf8() + "/img/");
        m_env->setRequestTimeout(std::chrono::minutes(2));
        m_env->server().setHandler([&](const RecordedRequest &request) {
            if (request.path == "/api/genres")
                return ScriptedResponse::json(200, R"({"genres": ["Drama", "Comedia"]})");
            if (request.path != "/api/contents")
                return ScriptedResponse::json(404, R"({"error": "no"})");
            if (request.query.contains("page=1"))
                return ScriptedResponse::json(200, firstPage);
            return fails ? ScriptedResponse::json(503, R"({"error": "busy"})")
                         : ScriptedResponse::neverAnswer();
        });
        ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());

        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(homeOf(app) && !homeOf(app)->isLoading(), 30000);
        homeOf(app)->setSelectedTab(1);
        QTRY_VERIFY(catalogOf(catalogView(app)));
        CategoryCatalog *catalog = catalogOf(catalogView(app));
        QTRY_VERIFY_WITH_TIMEOUT(!catalog->isLoading(), 30000);
        QCOMPARE(catalog->items()->count(), 24);
        QQuickItem *grid = nullptr;
        QList<QQuickItem *> queue{catalogView(app)};
        while (!queue.isEmpty() && !grid) {
            QQuickItem *current = queue.takeFirst();
            if (current->objectName() == u"catalogGrid")
                grid = current;
            queue += current->childItems();
        }
        QVERIFY(grid);
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            QTest::qWait(300);
            scrollToEnd(grid);
            if (fails)
                QTRY_VERIFY_WITH_TIMEOUT(catalog->loadMoreFailed(), 15000);
            else
                QTRY_VERIFY_WITH_TIMEOUT(catalog->isLoadingMore(), 15000);
            QTest::qWait(300);
            scrollToEnd(grid);
            save(app, QString::fromLatin1(QTest::currentDataTag()));
        }
    }

    // Nothing listens on the service's port: both pages say so and offer "Reintentar".
    void failures() {
        ApiConstantsTesting::setBaseUrl(ApiTestEnvironment::unreachableBaseUrl());
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(homeOf(app) && homeOf(app)->hasError(), 30000);
        homeOf(app)->setSelectedTab(1);
        QTRY_VERIFY(catalogOf(catalogView(app)));
        QTRY_VERIFY_WITH_TIMEOUT(catalogOf(catalogView(app))->loadFailed(), 30000);
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            save(app, u"catalog-failed"_s, false);
        }
        homeOf(app)->openSearch();
        QTRY_VERIFY(searchOf(app));
        QTRY_VERIFY(app.item(u"searchInput"_s)->hasActiveFocus());
        typeText(app.window(), u"mar"_s);
        QTRY_VERIFY_WITH_TIMEOUT(searchOf(app)->searchFailed(), 15000);
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            save(app, u"search-failed"_s, false);
        }
    }

    void searchResults() { renderSearch(u"mar"_s, u"search-results"_s, true); }
    void searchNoResults() { renderSearch(u"qwxz"_s, u"search-no-results"_s, false); }
    void searchEmptyQuery() { renderSearch(QString(), u"search-empty"_s, false); }

    void searchKids() {
        ProfileService::instance()->setActiveProfile(kidsProfile());
        renderSearch(u"a"_s, u"search-kids"_s, true);
    }

    void searchKidsEmptyQuery() {
        ProfileService::instance()->setActiveProfile(kidsProfile());
        renderSearch(QString(), u"search-kids-empty"_s, false);
    }
};

ZENTU_GUI_TEST_MAIN(TestBrowsingScreenshots)
#include "tst_BrowsingScreenshots.moc"
