// The catalogue as the client reads it from zentu-devserver: rows in the service's order with
// absolute image addresses, the kids filter agreeing with the client's own animated test,
// pages, genres, search, detail, seasons of shows delivered one entry per season, episodes
// with their captions and thumbnails, and identifiers that stay one path segment.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "DevServerProcess.h"
#include "LoopbackFetch.h"
#include "RecordFields.h"
#include "TaskWaiting.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

// Titles are matched exactly, case and accents included, and the first match wins if two entries
// share one. The item is returned by copy, so it stays valid after a temporary list passed as the
// argument is gone.
std::optional<MediaItem> withTitle(const QList<MediaItem> &items, const QString &title) {
    for (const MediaItem &item : items) {
        if (item.title == title)
            return item;
    }
    return std::nullopt;
}

} // namespace

// One server process serves the whole run. Qt Test calls initTestCase first, then the slots in
// declaration order, with each _data function run just before its test, so data rows may use what
// initTestCase stored. The tests read through the ApiService singleton and, where its answer needs
// an independent witness, through direct requests or the server's log.
class TestContractCatalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void rowsKeepTheServiceOrder_data();
    void rowsKeepTheServiceOrder();
    void imagesAreServed();
    void contents_data();
    void contents();
    void pagesVisitEveryTitleOnce();
    void genreFilter_data();
    void genreFilter();
    void genresComeFromTheService();
    void search_data();
    void search();
    void detail_data();
    void detail();
    void seasons_data();
    void seasons();
    void seasonEntryAsksTheServiceForItsSiblings();
    void episodesCarryCaptionsAndThumbnails();
    void identifiersStayOneSegment_data();
    void identifiersStayOneSegment();

private:
    ApiService *api() const { return ApiService::instance(); }
    QList<MediaItem> all(const QString &type, bool isKids = false) const;
    MediaItem show(const QString &type, const QString &title) const;
    Json rawJson(const QString &pathAndQuery) const;
    LoopbackFetch::Reply fetch(const QString &url) const;
    bool serverLogged(const QString &line) const;

    // Members are destroyed in reverse order, so even when cleanupTestCase has not run the
    // environment goes before the server it talks to.
    DevServerProcess m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    QString m_movieId;
};

// A failed check here makes Qt Test skip every test function, so the tests can rely on a running
// server and a filled m_movieId. The first catalogue request comes only after the client has been
// pointed at the started server.
void TestContractCatalogue::initTestCase() {
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(15));
    ApiConstantsTesting::setBaseUrl(m_server.baseUrl());
    const QList<MediaItem> movies = all(u"movie"_s);
    // A film whose episodes answer is not empty, so that both lookups can find it.
    const auto film = withTitle(movies, u"Ciudad de ceniza"_s);
    QVERIFY(film);
    m_movieId = film->id;
    // identifiersStayOneSegment_data cuts the last six letters off this id and writes them back
    // with an escaped "c", which only makes sense if the id ends this way.
    QVERIFY(m_movieId.endsWith(u"ceniza"));
}

// Teardown mirrors the setup: the environment is released while the server is still up, and only
// then is the process stopped.
void TestContractCatalogue::cleanupTestCase() {
    m_env.reset();
    m_server.stop();
}

// The limit of 100 is what makes this "all": a type with more titles than that would be cut short,
// and the tests that compare against the full list would then compare against a part of it.
QList<MediaItem> TestContractCatalogue::all(const QString &type, bool isKids) const {
    return waitForTask(api()->getContents(type, 100, isKids));
}

// A title that is not found gives a default MediaItem instead of a failure, because the QtTest
// macros cannot end the calling test from a helper that returns a value. Callers therefore check
// the title, the seasons or an id before relying on the result.
MediaItem TestContractCatalogue::show(const QString &type, const QString &title) const {
    return withTitle(all(type), title).value_or(MediaItem());
}

// Asks the service directly, past ApiService, so the client's reading can be compared with the
// answer itself. The request carries its own token header, since the client is not there to add
// it. With exceptions switched off, a body that is not JSON gives a discarded value instead of a
// parse error being thrown.
Json TestContractCatalogue::rawJson(const QString &pathAndQuery) const {
    const auto reply = waitForTask(LoopbackFetch::get(
        m_server.url(pathAndQuery),
        {{QByteArrayLiteral("X-API-Token"), DevServerProcess::clientKey().toUtf8()}}));
    return Json::parse(reply.body.toStdString(), nullptr, false);
}

// Strict parsing leaves a malformed address invalid instead of quietly repairing it, so the test
// exercises the address exactly as the client produced it. No token header is sent, so images and
// thumbnails must be answered without one.
LoopbackFetch::Reply TestContractCatalogue::fetch(const QString &url) const {
    return waitForTask(LoopbackFetch::get(QUrl(url, QUrl::StrictMode)));
}

// The server logs one line per request: method, path as received, status, size, time.
bool TestContractCatalogue::serverLogged(const QString &request) const {
    // The space added after the request closes the last field: "GET /api/genres 200" matches only
    // when the status is complete and further fields follow. Matching from the start of the line
    // keeps a path quoted elsewhere in the output from counting.
    const QStringList lines = m_server.output().split(u'\n');
    return std::any_of(lines.cbegin(), lines.cend(),
                       [&](const QString &line) { return line.startsWith(request + u' '); });
}

// The path and the isKids flag describe the same request twice, once for the direct fetch and once
// for the client, so they have to agree in every row. The sizes are exact, not upper limits.
void TestContractCatalogue::rowsKeepTheServiceOrder_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isKids");
    QTest::addColumn<int>("size");
    QTest::newRow("hero") << u"/api/hero"_s << false << 5;
    QTest::newRow("hero, kids") << u"/api/hero?kids=true"_s << true << 5;
    QTest::newRow("top ten") << u"/api/top10"_s << false << 10;
    QTest::newRow("top ten, kids") << u"/api/top10?kids=true"_s << true << 10;
}

void TestContractCatalogue::rowsKeepTheServiceOrder() {
    QFETCH(QString, path);
    QFETCH(bool, isKids);
    QFETCH(int, size);
    // The path also picks the client call: anything that does not begin with /api/hero is treated
    // as the top ten, so a row for a third endpoint would need its own branch.
    const QList<MediaItem> row = waitForTask(
        path.startsWith(u"/api/hero") ? api()->getHeroItems(isKids) : api()->getTop10Items(isKids));
    QCOMPARE(row.size(), size);

    QStringList served;
    // An entry without a title adds an empty string instead of being skipped, so positions stay
    // aligned with the client's row.
    for (const Json &entry : rawJson(path))
        served.append(QString::fromStdString(entry.value("title", std::string())));
    // List comparison is sensitive to order and length, so a row that was sorted, deduplicated or
    // shortened by the client fails here.
    QCOMPARE(fieldOf(row, &MediaItem::title), served);

    for (const MediaItem &item : row) {
        if (isKids)
            QVERIFY2(item.isAnimated(), qPrintable(item.title));
        QVERIFY2(item.imageUrlText().startsWith(m_server.baseUrl() + u"/img/poster/"_s),
                 qPrintable(item.imageUrlText()));
        QVERIFY2(item.bannerUrlText().startsWith(m_server.baseUrl() + u"/img/banner/"_s),
                 qPrintable(item.bannerUrlText()));
    }
}

// One poster and one banner, both from the first hero item, stand for the rest. The emptiness
// check must come first because first() may not be called on an empty list.
void TestContractCatalogue::imagesAreServed() {
    const QList<MediaItem> hero = waitForTask(api()->getHeroItems(false));
    QVERIFY(!hero.isEmpty());
    for (const QString &url : {hero.first().imageUrlText(), hero.first().bannerUrlText()}) {
        const auto image = fetch(url);
        QVERIFY2(image.status == 200, qPrintable(url + u' ' + image.error));
        // A 200 status alone would also accept a text page sent in place of a picture, hence the
        // check on the type and on a body that is not empty.
        QVERIFY2(image.header("Content-Type").startsWith("image/"),
                 image.header("Content-Type").constData());
        QVERIFY(!image.body.isEmpty());
    }
}

void TestContractCatalogue::contents_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("isKids");
    // Three types with and without the kids filter give six rows, named for example "movie" and
    // "movie, kids".
    for (const QString &type : {u"movie"_s, u"series"_s, u"anime"_s}) {
        QTest::addRow("%s", qPrintable(type)) << type << false;
        QTest::addRow("%s, kids", qPrintable(type)) << type << true;
    }
}

void TestContractCatalogue::contents() {
    QFETCH(QString, type);
    QFETCH(bool, isKids);
    const QList<MediaItem> items = waitForTask(api()->getContents(type, 30, isKids));
    QVERIFY(!items.isEmpty());
    QVERIFY(items.size() <= 30);
    QSet<QString> shows;
    for (const MediaItem &item : items) {
        QCOMPARE(item.type, type);
        QVERIFY2(!item.id.isEmpty(), qPrintable(item.title));
        QVERIFY2(!item.partesOrEmpty().isEmpty(), qPrintable(item.title));
        if (isKids)
            QVERIFY2(item.isAnimated(), qPrintable(item.title));
        // One card per show: the seasons of a show never come as separate titles.
        const QString key = item.title.trimmed().toLower();
        // Titles are compared trimmed and in lower case, so "Marea alta" and "marea alta " count
        // as one show. Films are exempt: they have no seasons to merge, and two of them may share
        // a title.
        QVERIFY2(!shows.contains(key) || type == u"movie", qPrintable(item.title));
        shows.insert(key);
    }
    if (!isKids && type == u"movie") {
        // Without the filter the row is not only children's titles, or the test above says
        // nothing.
        QVERIFY(std::any_of(items.cbegin(), items.cend(),
                            [](const MediaItem &item) { return !item.isAnimated(); }));
    }
}

// Collects ids page by page, starting at page 1, until a page holds fewer than 24. With 30 films
// that is 24, then 6, then stop; with 48 it is 24, 24 and an empty third page. The bound of nine
// pages ends the loop even if every page came back full, for instance because the page number was
// ignored.
void TestContractCatalogue::pagesVisitEveryTitleOnce() {
    // The category catalogue pages movies by 24.
    const QStringList everything = fieldOf(all(u"movie"_s), &MediaItem::id);
    QStringList paged;
    for (int page = 1; page < 10; ++page) {
        const QList<MediaItem> items =
            waitForTask(api()->getContents(u"movie"_s, 24, false, QString(), page));
        QVERIFY(items.size() <= 24);
        paged += fieldOf(items, &MediaItem::id);
        if (items.size() < 24)
            break;
    }
    // With 24 films or fewer the first page would hold everything, and the comparison below would
    // say nothing about paging.
    QVERIFY(everything.size() > 24);
    // Comparing the ids as ordered lists catches a title repeated on two pages, one lost between
    // them and one that moved.
    QCOMPARE(paged, everything);
}

void TestContractCatalogue::genreFilter_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<bool>("isKids");
    QTest::newRow("space and accent") << u"movie"_s << u"Ciencia ficción"_s << false;
    QTest::newRow("kids") << u"movie"_s << u"Ciencia ficción"_s << true;
    QTest::newRow("series") << u"series"_s << u"Crimen"_s << false;
    QTest::newRow("anime") << u"anime"_s << u"Música"_s << false;
}

void TestContractCatalogue::genreFilter() {
    QFETCH(QString, type);
    QFETCH(QString, genre);
    QFETCH(bool, isKids);
    const QList<MediaItem> items = waitForTask(api()->getContents(type, 24, isKids, genre));
    QVERIFY(!items.isEmpty());
    // The filter has to leave something out; the loop then checks that what remains really carries
    // the genre.
    QVERIFY(items.size() < all(type, isKids).size());
    for (const MediaItem &item : items) {
        QVERIFY2(item.genres.contains(genre), qPrintable(item.title));
        if (isKids)
            QVERIFY2(item.isAnimated(), qPrintable(item.title));
    }
}

void TestContractCatalogue::genresComeFromTheService() {
    // The service's list equals the client's built-in fallback, so only its log tells that
    // the answer was read rather than replaced.
    QCOMPARE(waitForTask(api()->getGenres()), ApiService::builtInGenres());
    // The log comes from another process and can lag behind the reply, so the check is retried for
    // a while; on failure the end of the log is shown.
    QTRY_VERIFY2(serverLogged(u"GET /api/genres 200"_s), qPrintable(m_server.output().right(600)));
}

// With onlyThese the titles found must equal the expected list, order included; without it the
// expected titles need only be among them. An empty expected list therefore needs onlyThese set,
// as in the "not found" row, or nothing about the titles would be checked.
void TestContractCatalogue::search_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("isKids");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("onlyThese");
    QTest::newRow("title") << u"faro"_s << QString() << false << QStringList{u"El último faro"_s}
                           << false;
    QTest::newRow("accented words")
        << u"último faro"_s << QString() << false << QStringList{u"El último faro"_s} << true;
    QTest::newRow("not found") << u"xyzzy plugh"_s << QString() << false << QStringList() << true;
    QTest::newRow("type movie") << u"marea"_s << u"movie"_s << false << QStringList{u"Marea roja"_s}
                                << true;
    QTest::newRow("type series, seasons merged")
        << u"marea"_s << u"series"_s << false << QStringList{u"Marea alta"_s} << true;
    QTest::newRow("kids: nothing for grown-ups")
        << u"marea"_s << QString() << true << QStringList() << true;
    QTest::newRow("kids: animated found")
        << u"dragón"_s << QString() << true << QStringList{u"El dragón que temía al fuego"_s}
        << false;
    // Unescaped, the query would end at "&" and the type would become "series".
    QTest::newRow("reserved characters stay in the query")
        << u"marea&type=series"_s << u"movie"_s << false << QStringList() << true;
}

void TestContractCatalogue::search() {
    QFETCH(QString, query);
    QFETCH(QString, type);
    QFETCH(bool, isKids);
    QFETCH(QStringList, expected);
    QFETCH(bool, onlyThese);
    const QList<MediaItem> found = waitForTask(api()->search(query, type, isKids));
    const QStringList titles = fieldOf(found, &MediaItem::title);
    if (onlyThese)
        QCOMPARE(titles, expected);
    for (const QString &title : expected)
        QVERIFY2(titles.contains(title), qPrintable(titles.join(u", ")));
    for (const MediaItem &item : found) {
        // An empty type means a search across all types, so there is no single type to compare
        // with.
        if (!type.isEmpty())
            QCOMPARE(item.type, type);
        if (isKids)
            QVERIFY2(item.isAnimated(), qPrintable(item.title));
    }
    // The one row of type series expects only "Marea alta", whose seasons T1 to T3 must arrive as
    // a single result that counts three.
    if (type == u"series" && !found.isEmpty())
        QCOMPARE(found.first().seasonsTotal, 3);
}

void TestContractCatalogue::detail_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("film with qualities") << u"movie"_s << u"El último faro"_s;
    QTest::newRow("film in parts") << u"movie"_s << u"Los años del río"_s;
    QTest::newRow("show with embedded seasons") << u"series"_s << u"Patrulla Galáctica Junior"_s;
    QTest::newRow("single-season anime") << u"anime"_s << u"Ciudad Píxel"_s;
}

void TestContractCatalogue::detail() {
    QFETCH(QString, type);
    QFETCH(QString, title);
    const MediaItem listed = show(type, title);
    // Also catches a title missing from the list, for which show() returns an empty item that
    // would make the rest of the test meaningless.
    QCOMPARE(listed.title, title);
    // The detail page shows what the card promised.
    const auto detail = waitForTask(api()->getDetail(listed.id));
    QVERIFY(detail);
    QVERIFY(*detail == listed);
    // Every quality must offer as many parts as the default list, so that a part number valid in
    // one quality is valid in the others.
    if (type == u"movie" && listed.hasQualities()) {
        for (const QString &quality : detail->qualityNames())
            QCOMPARE(detail->qualityParts(quality).size(), detail->partesOrEmpty().size());
    }

    // An id that merely begins like a real one must give no result, which shows that ids are
    // matched whole.
    QVERIFY(!waitForTask(api()->getDetail(listed.id + u"-no-existe"_s)));
}

// The labels are the expected seasons in order; a film has none, so its season list must be empty.
// The merged flag marks shows that the service stores as one entry per season and the client joins
// into one card.
void TestContractCatalogue::seasons_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("merged");
    QTest::newRow("series, one entry per season")
        << u"series"_s << u"Marea alta"_s << QStringList{u"T1"_s, u"T2"_s, u"T3"_s} << true;
    QTest::newRow("anime, one entry per season")
        << u"anime"_s << u"Kaze no Michi: El sendero del viento"_s
        << QStringList{u"T1"_s, u"T2"_s, u"T3"_s} << true;
    QTest::newRow("embedded seasons")
        << u"series"_s << u"Patrulla Galáctica Junior"_s << QStringList{u"T1"_s, u"T2"_s} << false;
    QTest::newRow("single season")
        << u"series"_s << u"Mundo Burbuja"_s << QStringList{u"T1"_s} << false;
    QTest::newRow("film") << u"movie"_s << u"Marea roja"_s << QStringList() << false;
}

void TestContractCatalogue::seasons() {
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QStringList, labels);
    QFETCH(bool, merged);
    const MediaItem item = show(type, title);
    QCOMPARE(item.title, title);
    const QList<Season> seasons = waitForTask(api()->getSeasons(item));
    QStringList seen;
    int episodes = 0;
    for (const Season &season : seasons) {
        seen.append(season.season);
        // Dropping the leading "T" leaves the number: "T2" becomes "Temporada 2".
        QCOMPARE(season.title, u"Temporada "_s + season.season.mid(1));
        // This compares addresses, not values: only the first element of the list may be current.
        // It works because the loop variable is a reference into the list; iterating by copy would
        // break it.
        QCOMPARE(season.isCurrent, &season == &seasons.first());
        // Each season names an entry of the service that plays exactly its parts.
        const auto entry = waitForTask(api()->getDetail(season.id));
        QVERIFY2(entry, qPrintable(season.id));
        QCOMPARE(season.partesOrEmpty(), entry->partesOrEmpty());
        QCOMPARE(season.episodesTotal, int(entry->partesOrEmpty().size()));
        episodes += season.episodesTotal;
    }
    QCOMPARE(seen, labels);
    if (!labels.isEmpty())
        QCOMPARE(item.seasonsTotal, int(labels.size()));
    // A merged card stands on its first season but counts the episodes of all of them, so its
    // total must equal the sum gathered in the loop.
    if (merged) {
        QCOMPARE(item.temporada, u"T1"_s);
        QCOMPARE(item.episodesTotal, episodes);
    }
}

void TestContractCatalogue::seasonEntryAsksTheServiceForItsSiblings() {
    // A season opened on its own (from history, say) carries no season list: the service's
    // seasons answer gives the whole show, with this season marked.
    const MediaItem merged = show(u"series"_s, u"Marea alta"_s);
    // The size is checked as well as the presence because the code below reads positions 0 to 2
    // with at(), which does not tolerate an index out of range.
    QVERIFY(merged.seasons && merged.seasons->size() == 3);
    const auto second = waitForTask(api()->getDetail(merged.seasons->at(1).id));
    QVERIFY(second);
    // Without this the next call could be answered from a list already in the item, and the
    // service's seasons answer would not be put to the test.
    QVERIFY(!second->seasons);
    QCOMPARE(second->temporada, u"T2"_s);

    const QList<Season> seasons = waitForTask(api()->getSeasons(*second));
    QCOMPARE(seasons.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(seasons[i].id, merged.seasons->at(i).id);
        QCOMPARE(seasons[i].partesOrEmpty(), merged.seasons->at(i).partesOrEmpty());
        // The current season follows the entry that was asked about, here the second, whereas a
        // merged show marks its first.
        QCOMPARE(seasons[i].isCurrent, i == 1);
    }
}

void TestContractCatalogue::episodesCarryCaptionsAndThumbnails() {
    // The first season of Marea alta comes with captions; Los Montoya's without.
    const MediaItem detailed = show(u"series"_s, u"Marea alta"_s);
    // Both fallbacks give empty values, so a missing show or an empty season list ends at the next
    // check instead of reading past the end of a list.
    const Season first = detailed.seasons.value_or(QList<Season>()).value(0);
    QVERIFY(first.partes);
    const QList<Episode> episodes = waitForTask(api()->getEpisodes(first.id));
    // Equal sizes are needed before the loop, which pairs each episode with the part at the same
    // index.
    QCOMPARE(episodes.size(), first.partes->size());
    for (int i = 0; i < episodes.size(); ++i) {
        const Episode &episode = episodes[i];
        QCOMPARE(episode.rawUrlText(), first.partes->at(i));
        QVERIFY(!episode.captionText().trimmed().isEmpty());
        QCOMPARE(episode.title, episode.captionText().trimmed());
        QVERIFY2(!episode.durationText().isEmpty(), qPrintable(episode.title));
        QVERIFY2(episode.thumbnailText().startsWith(m_server.baseUrl() + u"/thumb?url="_s),
                 qPrintable(episode.thumbnailText()));
    }
    QCOMPARE(fetch(episodes.first().thumbnailText()).status, 200);

    // Captions learnt above name the episodes the detail page builds on its own; the
    // thumbnails it builds locally are found by the service too.
    const QList<Episode> built = api()->buildEpisodesSync(*first.partes, true);
    // These episodes come from the parts alone, with no captions passed in. Their titles match
    // only because getEpisodes ran earlier on the same ApiService, so the order of the two calls
    // matters.
    QCOMPARE(built.size(), episodes.size());
    for (int i = 0; i < built.size(); ++i)
        QCOMPARE(built[i].title, episodes[i].captionText());
    for (const Episode &episode : {built.first(), built.last()}) {
        const auto thumbnail = fetch(episode.thumbnailText());
        QVERIFY2(thumbnail.status == 200, qPrintable(episode.thumbnailText()));
        QVERIFY(thumbnail.header("Content-Type").startsWith("image/"));
    }

    const MediaItem plain = show(u"series"_s, u"Los Montoya"_s);
    const Season plainFirst = plain.seasons.value_or(QList<Season>()).value(0);
    // An empty id would mean the show or its season was not found, and the empty episode list
    // expected next would then prove nothing.
    QVERIFY(!plainFirst.id.isEmpty());
    QVERIFY(waitForTask(api()->getEpisodes(plainFirst.id)).isEmpty());
    const QList<Episode> numbered = api()->buildEpisodesSync(plainFirst.partesOrEmpty(), true);
    QVERIFY(!numbered.isEmpty());
    // With no captions known, titles fall back to the position in the list, counted from 1.
    QCOMPARE(numbered.first().title, u"Episodio 1"_s);
    QCOMPARE(fetch(numbered.last().thumbnailText()).status, 200);
}

// The plain row is the control: the same id unaltered must be found, so the failures in the other
// rows come from the added characters. Each loggedPath is the escaped form the server must
// receive.
void TestContractCatalogue::identifiersStayOneSegment_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("loggedPath");
    // Every odd identifier below would reach an existing title, or another endpoint, if the
    // client let its characters act as path syntax.
    QTest::newRow("plain") << m_movieId << true << u"/api/detail/"_s + m_movieId;
    QTest::newRow("slash") << m_movieId + u"/seasons"_s << false
                           << u"/api/detail/"_s + m_movieId + u"%2Fseasons"_s;
    QTest::newRow("question mark")
        << m_movieId + u"?page=1"_s << false << u"/api/detail/"_s + m_movieId + u"%3Fpage%3D1"_s;
    // Left raw, everything from "#" on would be a fragment, which is not sent to a server, and the
    // film would be found.
    QTest::newRow("hash") << m_movieId + u"#top"_s << false
                          << u"/api/detail/"_s + m_movieId + u"%23top"_s;
    const QString stem = m_movieId.chopped(6); // without "ceniza"
    // "%63" is the escape for "c", so sent as it stands this id would decode to the film's own.
    // Escaping the percent sign gives "%2563", which decodes once to the literal text "%63eniza"
    // and matches nothing.
    QTest::newRow("percent") << stem + u"%63eniza"_s << false
                             << u"/api/detail/"_s + stem + u"%2563eniza"_s;
}

void TestContractCatalogue::identifiersStayOneSegment() {
    QFETCH(QString, id);
    QFETCH(bool, found);
    QFETCH(QString, loggedPath);
    QCOMPARE(waitForTask(api()->getDetail(id)).has_value(), found);
    // The plain row can expect episodes here because initTestCase picked a film whose episodes
    // answer is not empty.
    QCOMPARE(waitForTask(api()->getEpisodes(id)).isEmpty(), !found);
    // The status is looked up in the server's log because an empty result alone would not show
    // that the request arrived, or in what form.
    const QString status = found ? u" 200"_s : u" 404"_s;
    // The server logs a request after answering it: give its line a moment to arrive.
    QTRY_VERIFY2(serverLogged(u"GET "_s + loggedPath + status),
                 qPrintable(m_server.output().right(800)));
    // Only the slash before "episodes" may act as a separator: for the "slash" row the path ends
    // in "%2Fseasons/episodes".
    QTRY_VERIFY2(serverLogged(u"GET "_s + loggedPath + u"/episodes"_s + status),
                 qPrintable(m_server.output().right(800)));
}

// The guiless main creates a QCoreApplication, which provides the event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestContractCatalogue)
#include "tst_contract_catalogue.moc"
