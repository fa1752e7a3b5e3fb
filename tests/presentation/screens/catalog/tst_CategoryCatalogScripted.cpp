// The category catalogue against scripted servers: pages of chosen sizes, answers that
// arrive out of order (a genre or a page asked before the newest one), failing answers,
// and the kids filter applied again to what the service sends.
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "CategoryCatalog.h"
#include "IsolatedPreferences.h"
#include "ProfileService.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// One page of `count` movies named after `prefix`; the first `liveAction` are not
// animated.
QByteArray page(const QString &prefix, int count, int liveAction = 0) {
    // Built by hand as bytes. With a count of 0 the loop adds nothing and the answer is a valid
    // empty list.
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        // Live-action entries come first, so page("p", 4, 2) gives p-0 and p-1 as Drama, p-2 and
        // p-3 as Animación.
        const QString genre = i < liveAction ? u"Drama"_s : u"Animación"_s;
        // The comma goes before each entry but the first, which keeps the JSON valid without
        // trimming. arg(prefix) fills both places marked %1, in the id and in the title. UTF-8 is
        // needed for the accent in the genre.
        items += (i ? "," : "") + u"{\"_id\": \"%1-%2\", \"title\": \"%1 %2\", \"type\": "
                                  "\"movie\", \"genres\": [\"%3\"]}"_s.arg(prefix)
                                      .arg(i)
                                      .arg(genre)
                                      .toUtf8();
    }
    return "{\"items\": [" + items + "]}";
}

// Looks parameters up by name, so neither the scripted handlers nor the checks depend on the order
// in which the client writes them.
QUrlQuery queryOf(const RecordedRequest &request) {
    return QUrlQuery(QString::fromUtf8(request.query));
}

// Two calls with the same flag give equal profiles, which the kids test uses to set an unchanged
// profile a second time.
AccountProfile profile(bool kids) {
    AccountProfile value;
    value.id = kids ? u"kids"_s : u"adult"_s;
    value.name = value.id;
    value.isKids = kids;
    return value;
}

// The catalogue asks the same server for genres too, so counting all requests would mix both. The
// order of the server's record is kept: first() and last() are used as the oldest and the newest
// contents request.
QList<RecordedRequest> contentRequests(const ScriptedHttpServer &server) {
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : server.requests()) {
        if (request.path == "/api/contents")
            found.append(request);
    }
    return found;
}

// Ids read "prefix-index", so the first one tells which scripted answer filled the grid.
QStringList idsOf(const MediaItemListModel *model) {
    QStringList ids;
    for (const MediaItem &item : model->items())
        ids.append(item.id);
    return ids;
}

} // namespace

// Most tests follow one pattern: call the catalogue, check the state it must show before the event
// loop runs again, then wait with settled() and check what the answer changed. Flags checked
// straight after a call are therefore part of what is tested, not a matter of timing.
class TestCategoryCatalogScripted : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Made anew for each test, so its server's record starts empty and tests can compare plain
    // totals such as 1, 2 or 3 requests.
    std::unique_ptr<ApiTestEnvironment> m_env;

    // Runs the event loop until neither kind of load is going on, or gives false after 10 seconds.
    // It returns at once when no load has started, so it relies on the call before it having
    // raised a flag already.
    static bool settled(const CategoryCatalog &catalog) {
        return QTest::qWaitFor([&] { return !catalog.isLoading() && !catalog.isLoadingMore(); },
                               10000);
    }

    // Genres from the service; contents answered by `contents`.
    void serve(std::function<ScriptedResponse(const RecordedRequest &)> contents) {
        // The handler holds its own copy of `contents`, since it runs after serve() has returned.
        // Variables a test captured by reference must still outlive the requests that read them.
        m_env->server().setHandler([contents](const RecordedRequest &request) {
            if (request.path == "/api/genres")
                return ScriptedResponse::json(200, R"({"genres": ["Drama", "Comedia"]})");
            if (request.path == "/api/contents")
                return contents(request);
            return ScriptedResponse::json(404, R"({"error": "no"})");
        });
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
    }

    void init() {
        // Cleared before the environment is built, so that no test starts from preferences stored
        // by the one before.
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>();
        QVERIFY(m_env->isReady());
    }

    void cleanup() { m_env.reset(); }

    void pagingEndsOnAShortPage_data() {
        QTest::addColumn<bool>("kids");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("liveAction");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("hasMore");
        QTest::newRow("24 titles: the pill") << false << 24 << 0 << 24 << true;
        QTest::newRow("23 titles: the end") << false << 23 << 0 << 23 << false;
        // The entries left after the kids filter decide: 24 received less 1 is 23, below the 24
        // asked for, so paging ends although the service sent a full page.
        QTest::newRow("kids, 24 with one live-action: 23 and the end")
            << true << 24 << 1 << 23 << false;
    }

    void pagingEndsOnAShortPage() {
        QFETCH(bool, kids);
        QFETCH(int, count);
        QFETCH(int, liveAction);
        QFETCH(int, shown);
        QFETCH(bool, hasMore);
        // Set before the catalogue exists, so the very first request already carries the right
        // kids setting.
        ProfileService::instance()->setActiveProfile(profile(kids));
        // Every page number gets the same answer. That is enough here, because after the second
        // load only the number of requests is checked.
        serve([&](const RecordedRequest &) {
            return ScriptedResponse::json(200, page(u"p"_s, count, liveAction));
        });
        CategoryCatalog catalog;
        catalog.setType(u"movie"_s);
        catalog.setTitle(u"Películas"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        QCOMPARE(catalog.items()->count(), shown);
        QCOMPARE(catalog.hasMore(), hasMore);
        QCOMPARE(catalog.body(), CategoryCatalog::Body::Grid);
        QCOMPARE(catalog.genres(), (QStringList{u"Todos"_s, u"Drama"_s, u"Comedia"_s}));
        const RecordedRequest first = contentRequests(m_env->server()).first();
        QCOMPARE(queryOf(first).queryItemValue(u"limit"_s), u"24"_s);
        QCOMPARE(queryOf(first).queryItemValue(u"page"_s), u"1"_s);
        // For an adult the parameter is left out altogether, not sent as false.
        QCOMPARE(queryOf(first).hasQueryItem(u"kids"_s), kids);
        QCOMPARE(catalog.heading(), kids ? u"Películas Animadas"_s : u"Películas"_s);
        for (const MediaItem &item : catalog.items()->items())
            QVERIFY(!kids || item.isAnimated());

        // At the very end of the page: a further page only when one is expected.
        catalog.viewportChanged(2000, 2000);
        // Checked before the event loop turns: the scroll report itself must raise the flag.
        QCOMPARE(catalog.isLoadingMore(), hasMore);
        QVERIFY(settled(catalog));
        QCOMPARE(contentRequests(m_env->server()).size(), hasMore ? 2 : 1);
    }

    // Drama is asked first but answers last: its titles never reach the grid, and the
    // flags stay those of the newest load.
    void aGenreAnsweredLateIsDropped() {
        // The sizes differ on purpose. Drama's 24 titles would set hasMore, Comedia's 5 clear it,
        // so a late Drama answer would show in the flags as well as in the grid.
        serve([](const RecordedRequest &request) {
            const QString genre = queryOf(request).queryItemValue(u"genre"_s);
            if (genre == u"Drama")
                return ScriptedResponse::json(200, page(u"drama"_s, 24)).withDelay(700);
            return ScriptedResponse::json(200, page(genre.isEmpty() ? u"all"_s : u"comedia"_s, 5));
        });
        CategoryCatalog catalog;
        catalog.setType(u"movie"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        // Created after the opening load has finished, so it counts only what the two genre
        // changes bring about.
        QSignalSpy finished(&catalog, &CategoryCatalog::loadFinished);
        catalog.selectGenre(u"Drama"_s);
        QVERIFY(catalog.isLoading());
        // The old titles go as soon as the genre changes, not when the answer comes.
        QCOMPARE(catalog.items()->count(), 0);
        catalog.selectGenre(u"Comedia"_s);
        QVERIFY(settled(catalog));
        QCOMPARE(idsOf(catalog.items()).first(), u"comedia-0"_s);
        // Drama's answer arrives now and is dropped.
        QTest::qWait(1000);
        // The opening load, Drama and Comedia: Drama was really sent, and it is its answer that is
        // ignored. The single loadFinished shows that a superseded load does not announce itself.
        QCOMPARE(contentRequests(m_env->server()).size(), 3);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(catalog.items()->count(), 5);
        QCOMPARE(catalog.selectedGenre(), u"Comedia"_s);
        QVERIFY(!catalog.isLoading());
        QVERIFY(!catalog.hasMore());
    }

    // A page 2 still on its way when the genre changes: the flag clears at once, and the
    // late page neither lands in the new grid nor moves its page count.
    void aFurtherPageAnsweredAfterAGenreChangeIsDropped() {
        serve([](const RecordedRequest &request) {
            const QUrlQuery query = queryOf(request);
            // Page 2 is tested before the genre, so it is late whatever genre it belongs to.
            if (query.queryItemValue(u"page"_s) == u"2")
                return ScriptedResponse::json(200, page(u"late"_s, 24)).withDelay(700);
            const QString genre = query.queryItemValue(u"genre"_s);
            return ScriptedResponse::json(200, page(genre.isEmpty() ? u"all"_s : genre, 24));
        });
        CategoryCatalog catalog;
        catalog.setType(u"movie"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        catalog.loadNextPage();
        QVERIFY(catalog.isLoadingMore());
        // The page number moves when the request starts, not when it is answered, so the genre
        // change below has to put it back to 1.
        QCOMPARE(catalog.page(), 2);
        catalog.selectGenre(u"Drama"_s);
        QVERIFY(!catalog.isLoadingMore());
        QVERIFY(settled(catalog));
        // Longer than the 700 ms delay, so the late page has had time to arrive.
        QTest::qWait(1000);
        QCOMPARE(catalog.page(), 1);
        QVERIFY(!catalog.isLoadingMore());
        // Had the late page been appended there would be 48 titles; had it replaced the grid, the
        // ids would start with "late-".
        QCOMPARE(catalog.items()->count(), 24);
        QVERIFY(idsOf(catalog.items()).first().startsWith(u"Drama-"_s));
        // Paging goes on from the new first page.
        catalog.viewportChanged(1000, 1000);
        QVERIFY(catalog.isLoadingMore());
    }

    // Nothing to reach: the failure with "Reintentar", not an empty catalogue.
    void aFirstPageThatFailsOffersARetry() {
        // Captured by reference, so changing it later turns the same handler from failing to
        // answering.
        bool down = true;
        serve([&down](const RecordedRequest &) {
            return down ? ScriptedResponse::json(500, R"({"error": "down"})")
                        : ScriptedResponse::json(200, page(u"p"_s, 3));
        });
        CategoryCatalog catalog;
        catalog.setType(u"series"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        QVERIFY(catalog.loadFailed());
        QCOMPARE(catalog.body(), CategoryCatalog::Body::Failed);
        QVERIFY(!catalog.hasMore());
        // By distance alone this is beyond the end, 0 against -100, yet a failed first page must
        // leave the next attempt to retry().
        catalog.viewportChanged(0, -100);
        QCOMPARE(contentRequests(m_env->server()).size(), 1);

        down = false;
        catalog.retry();
        QCOMPARE(catalog.body(), CategoryCatalog::Body::Loading);
        QVERIFY(settled(catalog));
        QCOMPARE(catalog.body(), CategoryCatalog::Body::Grid);
        QCOMPARE(catalog.items()->count(), 3);
    }

    // A further page that fails keeps what is shown and offers the same page again; the
    // scroll position alone does not hammer the service.
    void aFurtherPageThatFailsIsRetriedByThePill() {
        bool down = true;
        serve([&down](const RecordedRequest &request) {
            if (queryOf(request).queryItemValue(u"page"_s) == u"1")
                return ScriptedResponse::json(200, page(u"one"_s, 24));
            // A status, not a dropped connection: Qt sends a request again by itself when a
            // kept-alive connection closes, which would blur the count of requests.
            return down ? ScriptedResponse::json(503, R"({"error": "busy"})")
                        : ScriptedResponse::json(200, page(u"two"_s, 10));
        });
        CategoryCatalog catalog;
        catalog.setType(u"movie"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        // 100 short of the end is already close enough to ask for page 2.
        catalog.viewportChanged(900, 1000);
        QVERIFY(settled(catalog));
        QVERIFY(catalog.loadMoreFailed());
        QVERIFY(catalog.hasMore());
        // The number had moved to 2 for the attempt and falls back when it fails, so the next
        // attempt asks for page 2 again and skips nothing. hasMore stays set for the same reason.
        QCOMPARE(catalog.page(), 1);
        QCOMPARE(catalog.items()->count(), 24);
        QCOMPARE(catalog.body(), CategoryCatalog::Body::Grid);
        QCOMPARE(catalog.pillText(), u"No se pudieron cargar más títulos. Reintentar"_s);
        catalog.viewportChanged(1000, 1000);
        QCOMPARE(contentRequests(m_env->server()).size(), 2);

        down = false;
        // Unlike a scroll report, this explicit call is accepted after a failure.
        catalog.loadNextPage();
        QCOMPARE(catalog.pillText(), u"Cargando más títulos..."_s);
        QVERIFY(settled(catalog));
        QCOMPARE(queryOf(contentRequests(m_env->server()).last()).queryItemValue(u"page"_s),
                 u"2"_s);
        // 24 kept from page 1 plus 10 from page 2. Ten is short of a full page, so paging ends as
        // well.
        QCOMPARE(catalog.items()->count(), 34);
        QVERIFY(!catalog.hasMore());
        QVERIFY(!catalog.loadMoreFailed());
    }

    void genresFallBackToTheBuiltInList() {
        // Sets its own handler because serve() answers the genres successfully.
        m_env->server().setHandler([](const RecordedRequest &request) {
            if (request.path == "/api/genres")
                return ScriptedResponse::json(503, R"({"error": "busy"})");
            return ScriptedResponse::json(200, page(u"p"_s, 2));
        });
        CategoryCatalog catalog;
        catalog.setType(u"anime"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        QCOMPARE(catalog.genres().size(), 17);
        QCOMPARE(catalog.genres().first(), u"Todos"_s);
        QCOMPARE(catalog.genres().mid(1), ApiService::builtInGenres());
        QCOMPARE(catalog.items()->count(), 2);
    }

    // Switching to a kids profile on another page: the same genre, from page 1, animated.
    void aKidsProfileReloadsTheCatalogue() {
        ProfileService::instance()->setActiveProfile(profile(false));
        serve([](const RecordedRequest &) {
            // Four titles, the first two live-action: an adult sees 4, a kids profile 2. The
            // server ignores the kids parameter, so the drop to 2 comes from the catalogue's own
            // filter.
            return ScriptedResponse::json(200, page(u"p"_s, 4, 2));
        });
        CategoryCatalog catalog;
        catalog.setType(u"movie"_s);
        catalog.setTitle(u"Películas"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        catalog.selectGenre(u"Comedia"_s);
        QVERIFY(settled(catalog));
        QCOMPARE(catalog.items()->count(), 4);

        ProfileService::instance()->setActiveProfile(profile(true));
        // Nothing was called on the catalogue: it follows the active profile by itself and starts
        // the reload within setActiveProfile().
        QVERIFY(catalog.isLoading());
        QVERIFY(settled(catalog));
        QCOMPARE(catalog.items()->count(), 2);
        const QUrlQuery last = queryOf(contentRequests(m_env->server()).last());
        QCOMPARE(last.queryItemValue(u"kids"_s), u"true"_s);
        QCOMPARE(last.queryItemValue(u"genre"_s), u"Comedia"_s);
        QCOMPARE(catalog.subtitle(),
                 u"Catálogo animado e infantil filtrado de películas en ZENTU"_s);

        // Another adult-or-kids-alike change asks for nothing.
        const int requests = m_env->server().requestCount();
        ProfileService::instance()->setActiveProfile(profile(true));
        QTest::qWait(100);
        QCOMPARE(m_env->server().requestCount(), requests);
    }

    // Results arriving after the view closed are dropped.
    void answersAfterClosingAreDropped() {
        serve([](const RecordedRequest &) {
            return ScriptedResponse::json(200, page(u"p"_s, 24)).withDelay(300);
        });
        CategoryCatalog catalog;
        catalog.setType(u"movie"_s);
        catalog.open();
        // Closing waits until the server has the request, so that an answer is really on its way
        // when the view closes.
        QTRY_COMPARE(contentRequests(m_env->server()).size(), 1);
        catalog.close();
        // Twice the 300 ms delay. A page that still landed would show as 24 titles.
        QTest::qWait(600);
        QCOMPARE(catalog.items()->count(), 0);
    }
};

// No window is needed: the catalogue is driven as a plain object, with an event loop for the
// network and the timers.
QTEST_GUILESS_MAIN(TestCategoryCatalogScripted)
#include "tst_CategoryCatalogScripted.moc"
