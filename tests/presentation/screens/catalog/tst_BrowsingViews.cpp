// The category catalogue and the search page in a real window against zentu-devserver:
// Tab and the arrow keys through chips and cards, Enter opening a title, paging by
// scrolling the grid, typing into search without a click, and a result opening its title
// over the search page, which stays underneath; moving between category tabs starts the
// catalogue again from "Todos" and page 1, with the genres asked for once.
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "CategoryCatalog.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "SearchScreen.h"
#include "WindowTyping.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

QQuickItem *findUnder(QQuickItem *root, const QString &objectName) {
    QList<QQuickItem *> queue{root};
    while (!queue.isEmpty()) {
        QQuickItem *current = queue.takeFirst();
        if (current->objectName() == objectName)
            return current;
        queue += current->childItems();
    }
    return nullptr;
}

} // namespace

class TestBrowsingViews : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<AppWindowFixture> m_app;

    HomeScreen *home() const {
        QQuickItem *view = m_app->item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    // The catalogue of the selected tab (the others stay made but transparent).
    QQuickItem *catalogView() const {
        QList<QQuickItem *> queue{m_app->window()->contentItem()};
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

    QQuickItem *focused() const { return m_app->window()->activeFocusItem(); }

    void key(Qt::Key k) { QTest::keyClick(m_app->window(), k); }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
        m_app->window()->resize(QSize(1280, 720));
        QTRY_VERIFY_WITH_TIMEOUT(home() && !home()->isLoading(), 30000);
    }

    void cleanupTestCase() {
        m_app.reset();
        m_env.reset();
        m_server.reset();
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }

    void theCatalogueByKeyboard() {
        home()->setSelectedTab(1);
        QTRY_VERIFY(catalogView());
        QQuickItem *view = catalogView();
        CategoryCatalog *catalog = catalogOf(view);
        QVERIFY(catalog);
        QTRY_VERIFY_WITH_TIMEOUT(!catalog->isLoading(), 20000);
        QCOMPARE(catalog->type(), u"movie"_s);

        // Chips: Right moves along the row, Enter chooses.
        QQuickItem *first = findUnder(view, u"filterChip0"_s);
        QVERIFY(first);
        first->forceActiveFocus(Qt::TabFocusReason);
        key(Qt::Key_Right);
        QCOMPARE(focused(), findUnder(view, u"filterChip1"_s));
        key(Qt::Key_Right);
        key(Qt::Key_Left);
        QCOMPARE(focused(), findUnder(view, u"filterChip1"_s));
        key(Qt::Key_Return);
        QCOMPARE(catalog->selectedGenre(), catalog->genres().at(1));
        QTRY_VERIFY_WITH_TIMEOUT(!catalog->isLoading(), 20000);
        QVERIFY(catalog->items()->count() >= 3);

        // Down into the grid: the first card; arrows and Tab move card by card.
        key(Qt::Key_Down);
        QQuickItem *grid = findUnder(view, u"catalogGrid"_s);
        QVERIFY(grid && grid->hasActiveFocus());
        QCOMPARE(grid->property("currentIndex").toInt(), 0);
        QCOMPARE(focused()->objectName(), u"gridCard0"_s);
        key(Qt::Key_Right);
        QCOMPARE(focused()->objectName(), u"gridCard1"_s);
        key(Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), u"gridCard2"_s);
        QTest::keyClick(m_app->window(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused()->objectName(), u"gridCard1"_s);
        // Up from the first row goes back to the chips, to the selected one.
        key(Qt::Key_Up);
        QCOMPARE(focused(), findUnder(view, u"filterChip1"_s));
        key(Qt::Key_Down);
        QCOMPARE(focused()->objectName(), u"gridCard1"_s);

        // Enter opens the title.
        key(Qt::Key_Return);
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kTitlePage);
        PageNavigator::instance()->pop();
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }

    // Another category tab: the same catalogue with another type, from "Todos", page 1 and
    // the top; the genre chips stay and are not asked for again.
    void movingBetweenCategoryTabsStartsAgain() {
        home()->setSelectedTab(1);
        QTRY_VERIFY(catalogOf(catalogView()));
        CategoryCatalog *catalog = catalogOf(catalogView());
        QTRY_VERIFY_WITH_TIMEOUT(!catalog->isLoading() && catalog->genres().size() > 2, 20000);
        if (catalog->selectedGenre() == CategoryCatalog::kAllGenres)
            catalog->selectGenre(catalog->genres().at(1));
        QTRY_VERIFY_WITH_TIMEOUT(!catalog->isLoading(), 20000);
        const QStringList chips = catalog->genres();

        home()->setSelectedTab(3);
        QTRY_COMPARE(catalog->type(), u"anime"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!catalog->isLoading(), 20000);
        home()->setSelectedTab(2);
        QTRY_COMPARE(catalog->type(), u"series"_s);
        QCOMPARE(catalogOf(catalogView()), catalog);
        QCOMPARE(catalog->selectedGenre(), CategoryCatalog::kAllGenres);
        QCOMPARE(catalog->page(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!catalog->isLoading() && catalog->items()->count() > 0, 20000);
        QCOMPARE(catalog->genres(), chips);
        QCOMPARE(m_server->output().count(u"/api/genres"_s), 1);
        home()->setSelectedTab(0);
    }

    // Scrolling the grid to its end asks for the next page; the pill says so meanwhile.
    void scrollingTheGridPages() {
        // A low window, so that the first page reaches well beyond the paging distance (a
        // first page that does not fill the view asks for the next one at once).
        m_app->window()->setMinimumSize(QSize(320, 320));
        m_app->window()->resize(QSize(1280, 420));
        QTRY_COMPARE(m_app->window()->height(), 420);
        home()->setSelectedTab(3);
        // The tab left fades out meanwhile: wait for the anime tab to be the one shown.
        QTRY_VERIFY(catalogOf(catalogView()) && catalogOf(catalogView())->type() == u"anime");
        QQuickItem *view = catalogView();
        CategoryCatalog *catalog = catalogOf(view);
        QTRY_VERIFY_WITH_TIMEOUT(catalog && !catalog->isLoading(), 20000);
        QCOMPARE(catalog->type(), u"anime"_s);
        QVERIFY(catalog->hasMore());
        QCOMPARE(catalog->page(), 1);
        auto *grid = qobject_cast<QQuickItem *>(findUnder(view, u"catalogGrid"_s));
        QVERIFY(grid);
        QTRY_VERIFY(findUnder(view, u"loadMorePill"_s));
        // Part way down: nothing yet.
        grid->setProperty("contentY", grid->property("originY").toReal());
        QTest::qWait(200);
        QCOMPARE(catalog->page(), 1);
        // Flick to the end.
        QMetaObject::invokeMethod(grid, "positionViewAtEnd");
        QTRY_COMPARE_WITH_TIMEOUT(catalog->page(), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!catalog->isLoadingMore(), 20000);
        QVERIFY(!catalog->hasMore());
        home()->setSelectedTab(0);
        m_app->window()->resize(QSize(1280, 720));
        QTRY_COMPARE(m_app->window()->height(), 720);
    }

    void searchByTypingAlone() {
        home()->openSearch();
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kSearchPage);
        QTRY_VERIFY(m_app->item(u"searchScreenView"_s));
        QQuickItem *view = m_app->item(u"searchScreenView"_s);
        auto *screen = view->property("screen").value<SearchScreen *>();
        QVERIFY(screen);
        QQuickItem *input = findUnder(view, u"searchInput"_s);
        QVERIFY(input);
        QTRY_VERIFY(input->hasActiveFocus());
        typeText(m_app->window(), u"lun"_s);
        QCOMPARE(screen->query(), u"lun"_s);

        // Typing with the keyboard elsewhere still goes to the field.
        key(Qt::Key_Down);
        QVERIFY(findUnder(view, u"typeChips"_s)->isAncestorOf(focused()));
        typeText(m_app->window(), u"a"_s);
        QVERIFY(input->hasActiveFocus());
        QCOMPARE(screen->query(), u"luna"_s);
        QTRY_VERIFY_WITH_TIMEOUT(screen->resultsView() == SearchScreen::ResultsView::Results,
                                 10000);

        // Down to the chips, down to the results, Enter opens over the search page.
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(focused()->objectName(), u"gridCard0"_s);
        key(Qt::Key_Return);
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kTitlePage);
        QCOMPARE(PageNavigator::instance()->depth(), 2);
        PageNavigator::instance()->pop();
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kSearchPage);
        QCOMPARE(screen->query(), u"luna"_s);
        QCOMPARE(screen->resultsView(), SearchScreen::ResultsView::Results);

        // Escape goes back home.
        input->forceActiveFocus();
        key(Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }
};

ZENTU_GUI_TEST_MAIN(TestBrowsingViews)
#include "tst_BrowsingViews.moc"
