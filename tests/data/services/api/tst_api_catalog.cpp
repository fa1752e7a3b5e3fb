// Catalogue queries against a scripted service: reading, image addresses, merging, the
// genre fallback, the seasons fallbacks and the caption cache.
#include "ApiService.h"
#include "ApiServiceTesting.h"
#include "ApiTestEnvironment.h"
#include "TaskWaiting.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace zentu;
using namespace zentu::test;

namespace {

// Builds a series for the getSeasons() tests. The six episodes are a recognisable number that
// seasonFallbackFromLabel() expects to find again in the season made from the title.
MediaItem show(const QString &id, const QString &title,
               std::optional<QString> temporada = std::nullopt) {
    MediaItem m;
    m.id = id;
    m.title = title;
    m.type = QStringLiteral("series");
    m.temporada = std::move(temporada);
    m.episodesTotal = 6;
    return m;
}

} // namespace

// The tests differ mainly in how strict a reader is: contents, genres and episodes reject a whole
// list for one bad element, while the seasons endpoint skips it. For seasons the tests walk the
// sources in order of preference: the title's own list, the endpoint, a search and finally the
// title itself. Request counts show where that chain stopped.
class TestApiCatalog : public QObject {
    Q_OBJECT

private slots:
    void blankSearchSendsNothing();
    void titleListsResolveImages();
    void mergingDependsOnType_data();
    void mergingDependsOnType();
    void contentsShapes_data();
    void contentsShapes();
    void genres_data();
    void genres();
    void detail();
    void seasonsOfAMovieNeedNoRequest();
    void seasonsFromTheTitleItself();
    void seasonsFromTheEndpoint();
    void seasonsFromSearch();
    void seasonFallbackFromLabel_data();
    void seasonFallbackFromLabel();
    void episodesAndCaptions();
    void episodesWithABadElementFail();
};

// Three blanks count as an empty query. The result alone could also come from a failed request, so
// the count of zero is what shows that nothing was sent.
void TestApiCatalog::blankSearchSendsNothing() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    QVERIFY(waitForTask(ApiService::instance()->search("   ")).isEmpty());
    QCOMPARE(env.server().requestCount(), 0);
}

void TestApiCatalog::titleListsResolveImages() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    // Covers a relative path without a slash, one with a slash, an absolute address and a title
    // with no image at all.
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(
            200, R"([{"title": "A", "poster": "img/a.jpg", "banner_url": "/b.jpg"},
                                              {"title": "B", "image_url": "https://cdn/b.jpg"},
                                              {"title": "C"}])");
    });
    // The base address has no trailing slash, and resolving must put exactly one between the
    // parts: "img/a.jpg" and "/b.jpg" become base + "/img/a.jpg" and base + "/b.jpg". An absolute
    // address stays as it is.
    const QString base = env.server().baseUrl();
    const QList<MediaItem> items = waitForTask(ApiService::instance()->getTop10Items(false));
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].imageUrl, std::optional(base + "/img/a.jpg"));
    QCOMPARE(items[0].bannerUrl, std::optional(base + "/b.jpg"));
    QCOMPARE(items[1].imageUrl, std::optional(QStringLiteral("https://cdn/b.jpg")));
    // Never absent after resolving: empty text.
    QCOMPARE(items[2].imageUrl, std::optional(QString()));
    QCOMPARE(items[2].bannerUrl, std::optional(QString()));
}

// A count of 3 means the list came through untouched; 2 means that the two "Dark" entries became
// one.
void TestApiCatalog::mergingDependsOnType_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::newRow("contents of movies never merge") << "contents"
                                                    << "movie" << 3;
    QTest::newRow("contents of series merge") << "contents"
                                              << "series" << 2;
    QTest::newRow("contents of anime merge") << "contents"
                                             << "anime" << 2;
    QTest::newRow("search merges") << "search"
                                   << "" << 2;
    QTest::newRow("hero never merges") << "hero"
                                       << "" << 3;
}

void TestApiCatalog::mergingDependsOnType() {
    QFETCH(QString, operation);
    QFETCH(QString, type);
    QFETCH(int, count);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    // The first two entries differ in letter case, a trailing blank and the spelling "serie" or
    // "series", and must still be seen as one show. The third has another title and stays
    // separate.
    const QByteArray list = R"([{"_id": "1", "title": "Dark", "type": "serie", "year": "2019"},
                                {"_id": "2", "title": "dark ", "type": "series", "year": "2017"},
                                {"_id": "3", "title": "Otra", "type": "movie"}])";
    // Search answers wrap the list in an object under "results", while the other operations read
    // it bare here.
    env.server().setHandler([&](const RecordedRequest &) {
        return ScriptedResponse::json(200, operation == "search" ? R"({"results": )" + list + "}"
                                                                 : list);
    });
    ApiService *api = ApiService::instance();
    QList<MediaItem> items;
    if (operation == "contents")
        items = waitForTask(api->getContents(type, 30, false));
    else if (operation == "search")
        items = waitForTask(api->search("dark"));
    else
        items = waitForTask(api->getHeroItems(false));
    QCOMPARE(items.size(), count);
    if (count == 2) {
        // The 2017 entry represents the merged show although the service lists the 2019 one first,
        // so the order of arrival does not decide. Both source entries count as seasons, hence a
        // total of 2.
        QCOMPARE(items[0].id, QStringLiteral("2"));
        QCOMPARE(items[0].seasonsTotal, 2);
    }
}

// Contents may come as a bare list or under "items". Other shapes give an empty list, not an
// error.
void TestApiCatalog::contentsShapes_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count");
    QTest::newRow("object with items") << QByteArray(R"({"items": [{}, {}]})") << 2;
    QTest::newRow("object without items") << QByteArray(R"({"total": 0})") << 0;
    QTest::newRow("bare list") << QByteArray(R"([{}])") << 1;
    QTest::newRow("a text") << QByteArray(R"("nada")") << 0;
    // "items" holding an object must not be read as a list of its values.
    QTest::newRow("items not a list") << QByteArray(R"({"items": {"a": {}}})") << 0;
    // One element that is not an object discards the whole answer, so the count is 0 and not 1.
    QTest::newRow("one element not an object") << QByteArray(R"({"items": [{}, 3]})") << 0;
}

void TestApiCatalog::contentsShapes() {
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.server().setHandler(
        [&](const RecordedRequest &) { return ScriptedResponse::json(200, body); });
    QCOMPARE(waitForTask(ApiService::instance()->getContents("movie", 30, false)).size(), count);
}

void TestApiCatalog::genres_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("genres");
    const QStringList builtIn = ApiService::builtInGenres();
    // The order of the service is kept: "Zeta" stays ahead of "Alfa".
    QTest::newRow("service list") << 200 << QByteArray(R"({"genres": ["Zeta", "Alfa"]})")
                                  << QStringList{"Zeta", "Alfa"};
    QTest::newRow("500") << 500 << QByteArray(R"({"genres": ["Zeta"]})") << builtIn;
    // A single bad element makes the service list unusable. The result is the complete built-in
    // list, not a shortened service list or a mixture.
    QTest::newRow("a non-text element")
        << 200 << QByteArray(R"({"genres": ["Zeta", 1]})") << builtIn;
    // Unlike getContents(), genres are accepted only inside an object.
    QTest::newRow("bare list") << 200 << QByteArray(R"(["Zeta"])") << builtIn;
}

void TestApiCatalog::genres() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, genres);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.server().setHandler(
        [&](const RecordedRequest &) { return ScriptedResponse::json(status, body); });
    QCOMPARE(waitForTask(ApiService::instance()->getGenres()), genres);
    // The fallback rows compare with builtInGenres() itself and would pass with any content, so
    // its size and both ends are fixed here.
    QCOMPARE(ApiService::builtInGenres().size(), 16);
    QCOMPARE(ApiService::builtInGenres().first(), QStringLiteral("Acción"));
    QCOMPARE(ApiService::builtInGenres().last(), QStringLiteral("Terror"));
}

// A single title goes through the same image resolving as the lists, and its nested seasons are
// read too.
void TestApiCatalog::detail() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"_id": "m1", "title": "X", "image_url": "p.jpg",
                                              "seasons": [{"id": "s1", "partes": ["u"]}]})");
    });
    const auto item = waitForTask(ApiService::instance()->getDetail("m1"));
    QVERIFY(item);
    QCOMPARE(item->imageUrl, std::optional(env.server().baseUrl() + "/p.jpg"));
    // The season states no total, so the total is taken from the one entry in "partes".
    QCOMPARE(item->seasons->first().episodesTotal, 1);
}

void TestApiCatalog::seasonsOfAMovieNeedNoRequest() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    MediaItem movie;
    movie.type = QStringLiteral("movie");
    // The type alone settles the matter: a movie has no seasons, and neither the endpoint nor the
    // search is asked.
    QVERIFY(waitForTask(ApiService::instance()->getSeasons(movie)).isEmpty());
    QCOMPARE(env.server().requestCount(), 0);
}

// Seasons already carried by the title are the preferred source and are returned unchanged,
// without a request.
void TestApiCatalog::seasonsFromTheTitleItself() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    MediaItem s = show("s1", "Dark");
    Season embedded;
    embedded.id = QStringLiteral("e1");
    s.seasons = QList<Season>{embedded};
    QCOMPARE(waitForTask(ApiService::instance()->getSeasons(s)), QList<Season>{embedded});
    QCOMPARE(env.server().requestCount(), 0);
}

void TestApiCatalog::seasonsFromTheEndpoint() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    // The number 5 is skipped and the two objects are kept, the second one identified by "_id"
    // instead of "id".
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(
            200, R"({"seasons": [5, {"id": "a", "season": "T1"}, {"_id": "b"}]})");
    });
    const QList<Season> seasons =
        waitForTask(ApiService::instance()->getSeasons(show("s1", "Dark")));
    QCOMPARE(seasons.size(), 2);
    QCOMPARE(seasons[1].id, QStringLiteral("b"));
    // One request means that a usable endpoint answer ends the chain before the search.
    QCOMPARE(env.server().requestCount(), 1);
}

// The endpoint does answer with status 200, but neither 1 nor 2 is a season. A list with nothing
// usable in it has to count as empty, or the search would never be tried.
void TestApiCatalog::seasonsFromSearch() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.server().setHandler([](const RecordedRequest &request) {
        if (request.path.endsWith("/seasons"))
            return ScriptedResponse::json(200, R"({"seasons": [1, 2]})");
        // Differently named entries of one show, plus a movie that must not count.
        return ScriptedResponse::json(200, R"({"results": [
            {"_id": "b", "title": "Naruto Shippuden", "type": "anime", "year": "2007", "temporada": "T2"},
            {"_id": "a", "title": "Naruto", "type": "anime", "year": "2002"},
            {"_id": "m", "title": "Naruto la película", "type": "movie"},
            {"_id": "z", "title": "Boruto", "type": "anime"}]})");
    });
    // The opened title is "b" with its name in lower case, so the match with "Naruto" must ignore
    // case and the more specific "Naruto Shippuden" must be accepted as well.
    const QList<Season> seasons =
        waitForTask(ApiService::instance()->getSeasons(show("b", "naruto")));
    QCOMPARE(env.server().requestCount(), 2);
    // The second request is the search with the opened title as its query and page 1.
    QCOMPARE(env.server().requests().at(1).target, QByteArray("/api/search?q=naruto&page=1"));
    // Two of the four results remain: the movie drops out by type and "Boruto" by title.
    QCOMPARE(seasons.size(), 2);
    // The unlabelled 2002 entry moves ahead of the one labelled T2 and is given T1, both as its
    // label and in its generated title.
    QCOMPARE(seasons[0].id, QStringLiteral("a"));
    QCOMPARE(seasons[0].title, QStringLiteral("Temporada 1"));
    QCOMPARE(seasons[0].season, QStringLiteral("T1"));
    // isCurrent is not exclusive here: the first season has it although the viewer opened "b".
    QVERIFY(seasons[0].isCurrent);
    QCOMPARE(seasons[1].id, QStringLiteral("b"));
    QCOMPARE(seasons[1].title, QStringLiteral("Temporada 2"));
    // The title the viewer opened is current too.
    QVERIFY(seasons[1].isCurrent);
}

// A null QString means no label at all, which is not the same as an empty one.
void TestApiCatalog::seasonFallbackFromLabel_data() {
    QTest::addColumn<QString>("label"); // null: none
    QTest::addColumn<QString>("season");
    QTest::addColumn<QString>("title");
    QTest::newRow("T4") << "T4"
                        << "T4"
                        << "Temporada 4";
    QTest::newRow("no label") << QString() << "T1"
                              << "Temporada 1";
    // Zero is a valid number and must not be mistaken for a missing one, which would turn it into
    // season 1.
    QTest::newRow("T0") << "T0"
                        << "T0"
                        << "Temporada 0";
}

// The endpoint fails and the search finds nothing, so the last resort remains: a single season
// made from the title, with its identifier, label, total and parts.
void TestApiCatalog::seasonFallbackFromLabel() {
    QFETCH(QString, label);
    QFETCH(QString, season);
    QFETCH(QString, title);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.server().setHandler([](const RecordedRequest &request) {
        if (request.path.endsWith("/seasons"))
            return ScriptedResponse::json(500, "{}");
        return ScriptedResponse::json(200, R"({"results": []})");
    });
    // Turns the null marker of the data row into an absent label.
    MediaItem item = show("s9", "Única", label.isNull() ? std::nullopt : std::optional(label));
    item.partes = QStringList{"u1"};
    const QList<Season> seasons = waitForTask(ApiService::instance()->getSeasons(item));
    QCOMPARE(seasons.size(), 1);
    QCOMPARE(seasons[0].id, QStringLiteral("s9"));
    QCOMPARE(seasons[0].season, season);
    QCOMPARE(seasons[0].title, title);
    // The title's own total of 6 wins over the length of "partes", which is 1.
    QCOMPARE(seasons[0].episodesTotal, 6);
    QCOMPARE(seasons[0].partes, item.partes);
    QVERIFY(seasons[0].isCurrent);
}

// The order of the steps matters: episodes are built locally while no captions are known, then
// fetched so that captions are learnt, then built again from the same addresses to show the
// difference.
void TestApiCatalog::episodesAndCaptions() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    // Captions learnt by an earlier call would change the generated titles, so the cache must be
    // empty before the first build.
    ApiServiceTesting::clearCaptionCache();
    ApiService *api = ApiService::instance();
    const QString base = env.server().baseUrl();

    // The flag selects the word in generated titles: false gives "Parte 1", true gives "Episodio
    // 1". Titles count from 1 while the index counts from 0, so the second part has index 1.
    const QList<Episode> built = api->buildEpisodesSync({"https://x/1", "https://x/2?a=b"}, false);
    QCOMPARE(built.size(), 2);
    QCOMPARE(built[0].title, QStringLiteral("Parte 1"));
    QCOMPARE(built[1].title, QStringLiteral("Parte 2"));
    QCOMPARE(built[1].index, 1);
    QVERIFY(!built[1].caption && !built[1].duration && !built[1].streamUrl);
    QCOMPARE(built[1].rawUrl, std::optional(QStringLiteral("https://x/2?a=b")));
    // URL-safe Base64 with padding: "https://x/2?a=b" -> "aHR0cHM6Ly94LzI_YT1i".
    QCOMPARE(built[1].thumbnail, std::optional(base + "/thumb?url=aHR0cHM6Ly94LzI_YT1i"));
    // Two bytes encode to three Base64 characters and one "=". The padding has to stay, and
    // unescaped, in the query.
    QCOMPARE(api->buildEpisodesSync({"ab"}, true).first().thumbnail,
             std::optional(base + "/thumb?url=YWI="));
    QCOMPARE(api->buildEpisodesSync({"ab"}, true).first().title, QStringLiteral("Episodio 1"));
    QVERIFY(api->buildEpisodesSync({}, true).isEmpty());

    // The first episode has no caption and a relative thumbnail. The second has blanks around its
    // address and its caption, and gives the address as "raw_url" instead of "url".
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"episodes": [
            {"url": "https://x/1", "thumbnail": "t1.jpg"},
            {"raw_url": " https://x/2?a=b ", "caption": " El final ", "thumbnail": "https://cdn/t2.jpg"}]})");
    });
    const QList<Episode> episodes = waitForTask(api->getEpisodes("m1"));
    QCOMPARE(episodes.size(), 2);
    QCOMPARE(episodes[0].title, QStringLiteral("Episodio 1"));
    QCOMPARE(episodes[0].thumbnail, std::optional(base + "/t1.jpg"));
    // The title shown is the trimmed caption.
    QCOMPARE(episodes[1].title, QStringLiteral("El final"));
    QCOMPARE(episodes[1].thumbnail, std::optional(QStringLiteral("https://cdn/t2.jpg")));

    // The caption learnt above names the part when the list is later built locally.
    const QList<Episode> rebuilt =
        api->buildEpisodesSync({"https://x/1", "https://x/2?a=b"}, false);
    QCOMPARE(rebuilt[0].title, QStringLiteral("Parte 1"));
    QCOMPARE(rebuilt[1].title, QStringLiteral(" El final "));
    QCOMPARE(rebuilt[1].caption, std::optional(QStringLiteral(" El final ")));
}

// The first element is valid and has a caption, the second is a plain text. The whole list is
// refused, so captions may be remembered only once every element has been read; storing them
// during the loop would leave "C" behind for "u".
void TestApiCatalog::episodesWithABadElementFail() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    ApiServiceTesting::clearCaptionCache();
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"episodes": [{"url": "u", "caption": "C"}, "x"]})");
    });
    ApiService *api = ApiService::instance();
    QVERIFY(waitForTask(api->getEpisodes("m1")).isEmpty());
    // Nothing from a failed answer is remembered.
    QCOMPARE(api->buildEpisodesSync({"u"}, true).first().title, QStringLiteral("Episodio 1"));
}

// No graphical application is needed; the core event loop is enough for the requests and the
// coroutines.
QTEST_GUILESS_MAIN(TestApiCatalog)
#include "tst_api_catalog.moc"
