// The catalogue endpoints as the client reads them: shapes, paging, filters, search, artwork.

#include "DevServerHttp.h"

#include <QImage>
#include <QTest>
#include <set>

using namespace zentu::test;
using Json = nlohmann::ordered_json;

namespace {
// The client's children's-content test (isAnimated): anime, or a keyword in title or genres.
bool isAnimated(const Json &item) {
    // A missing type reads as an empty string, so the item falls through to the keyword search;
    // "anime" settles it without looking at the genres.
    if (item.value("type", "") == "anime")
        return true;
    // Lower-casing goes through QString because the text is UTF-8: a byte-wise tolower would leave
    // the Ó of "ANIMACIÓN" as it is.
    auto lower = [](std::string text) { return QString::fromStdString(text).toLower(); };
    QStringList haystack = {lower(item.value("title", ""))};
    // The item is const, and operator[] on a const JSON object must not be given a missing key, so
    // each item passed in needs a "genres" array.
    for (const auto &genre : item["genres"])
        haystack << lower(genre.get<std::string>());
    // Keywords match anywhere in a text. "animac" stops before the accented letter, so "Animación"
    // and "animacion" both match.
    for (const char *keyword : {"animac", "infantil", "cartoon", "anime", "kids"})
        for (const QString &text : haystack)
            if (text.contains(QLatin1String(keyword)))
                return true;
    return false;
}

// The order matters: genres() compares the server's answer with this list element by element,
// while the shape test only looks names up in it. A genre added to the demo data has to be added
// here at the same place.
const std::vector<std::string> kGenres = {"Acción",  "Animación", "Aventura",   "Ciencia ficción",
                                          "Comedia", "Crimen",    "Documental", "Drama",
                                          "Familia", "Fantasía",  "Historia",   "Misterio",
                                          "Música",  "Romance",   "Suspense",   "Terror"};
} // namespace

// One server process serves all the tests here, and they send it nothing but GET requests, so no
// test depends on what another one changed.
class TestDevServerCatalogue : public QObject {
    Q_OBJECT

    DevServerProcess m_server;
    // Created only once the server runs. Declared after m_server, so it is destroyed before the
    // process it talks to.
    std::unique_ptr<DevServerHttp> m_http;

    // Reads a single page of 100, so a type with more titles than that would come back cut short.
    // contentsPages() takes the size of this list as the true total, so raise the limit here if
    // the demo data outgrows it.
    Json all(const std::string &type, const std::string &extra = {}) {
        const auto reply = m_http->get("/api/contents?type=" + type + "&limit=100&page=1" + extra);
        return reply.json()["items"];
    }

private slots:
    void initTestCase() {
        // On failure the macro returns at once, leaving m_http null; Qt Test then runs none of the
        // test functions, so none of them has to check the pointer.
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        m_http = std::make_unique<DevServerHttp>(m_server);
    }

    void catalogueHasTheDemoShape() {
        size_t listed = 0;
        // Keyed by title: season entries of one show share the title and differ in year, which is
        // how they are recognised further down.
        std::map<std::string, std::set<std::string>> yearsByShow;
        std::set<size_t> qualityCounts;
        std::set<std::string> addressKinds;
        bool partsOnly = false;
        for (const char *type : {"movie", "series", "anime"}) {
            for (const auto &item : all(type)) {
                ++listed;
                QCOMPARE(item["type"].get<std::string>(), std::string(type));
                // Year and rating have to be strings as well, not numbers. The key is the failure
                // message, so it names the field at fault.
                for (const char *key :
                     {"_id", "title", "year", "rating", "synopsis", "image_url", "banner_url"})
                    QVERIFY2(item[key].is_string() && !item[key].get<std::string>().empty(), key);
                for (const auto &genre : item["genres"])
                    QVERIFY2(std::find(kGenres.begin(), kGenres.end(), genre) != kGenres.end(),
                             genre.dump().c_str());
                QVERIFY(item["partes"].is_array() && !item["partes"].empty());
                // Holds for movies too: a title with a single part must say 1.
                QCOMPARE(item["episodesTotal"].get<size_t>(), item["partes"].size());
                for (const auto &part : item["partes"]) {
                    const std::string address = part.get<std::string>();
                    // find() == 0 means "starts with". Whatever is neither a download link nor a
                    // Telegram link counts as "stream", so a new kind of address would land there
                    // unnoticed.
                    addressKinds.insert(address.find("/dl?token=") == 0        ? "download"
                                        : address.find("https://t.me/c/") == 0 ? "telegram"
                                                                               : "stream");
                }
                // A season label without an embedded season list marks an entry that stands for
                // one season. Years are kept as a set, so two seasons from the same year count
                // once.
                if (item.contains("temporada") && !item.contains("seasons"))
                    yearsByShow[item["title"]].insert(item["year"]);
                // Qualities are optional, but where present each one must offer as many parts as
                // the title itself, so that a part index stays valid when the quality changes.
                if (item.contains("calidades")) {
                    qualityCounts.insert(item["calidades"].size());
                    for (const auto &[name, quality] : item["calidades"].items())
                        QVERIFY2(quality["partes"].size() == item["partes"].size(), name.c_str());
                }
                // At least one title must have parts but no episode list, so that a client has to
                // cope with playing from the parts alone.
                if (m_http->get("/api/detail/" + item["_id"].get<std::string>() + "/episodes")
                        .json()["episodes"]
                        .empty())
                    partsOnly = true;
            }
        }
        QVERIFY2(listed >= 90, std::to_string(listed).c_str());
        // A show counts when its entries span more than one year: {"2019", "2021"} counts,
        // {"2019"} does not.
        const auto seasonShows =
            std::count_if(yearsByShow.begin(), yearsByShow.end(),
                          [](const auto &show) { return show.second.size() > 1; });
        QVERIFY2(seasonShows >= 3, "shows delivered as one entry per season");
        // Both a title with two qualities and one with three must exist; other counts are allowed.
        QVERIFY(qualityCounts.count(2) && qualityCounts.count(3));
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into several macro arguments.
        QCOMPARE(addressKinds, (std::set<std::string>{"download", "stream", "telegram"}));
        QVERIFY(partsOnly);
    }

    void contentsPages_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("limit");
        QTest::newRow("movies by 30") << "movie" << 30;
        QTest::newRow("series by 7") << "series" << 7;
        QTest::newRow("anime by 5") << "anime" << 5;
    }

    void contentsPages() {
        QFETCH(QString, type);
        QFETCH(int, limit);
        const std::string t = type.toStdString();
        const size_t total = all(t).size();
        std::set<std::string> seen;
        // The loop has no page limit: it ends at the first empty page or at a failed check. With
        // 12 titles and a limit of 5 the pages hold 5, 5, 2 and 0 items, so a page past the end
        // must answer 200 with an empty list, not an error.
        for (int page = 1;; ++page) {
            const auto reply =
                m_http->get("/api/contents?type=" + t + "&limit=" + std::to_string(limit) +
                            "&page=" + std::to_string(page));
            QCOMPARE(reply.status, 200);
            const auto items = reply.json()["items"];
            QVERIFY(items.size() <= size_t(limit));
            if (items.empty())
                break;
            // insert() reports false for an id already seen, which catches overlapping pages; the
            // final count catches titles that fell between two pages.
            for (const auto &item : items)
                QVERIFY2(seen.insert(item["_id"]).second, "a title repeated across pages");
        }
        QCOMPARE(seen.size(), total);
    }

    void filters_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<bool>("kids");
        QTest::newRow("kids movies") << "type=movie&kids=true"
                                     << "" << true;
        QTest::newRow("kids series") << "type=series&kids=true"
                                     << "" << true;
        // The query goes into the address as it stands, so it is already percent-encoded (%C3%B3
        // is ó in UTF-8), while the genre column holds the plain name found in the items.
        QTest::newRow("genre with accent") << "type=movie&genre=Acci%C3%B3n"
                                           << "Acción" << false;
        QTest::newRow("genre and kids") << "type=movie&genre=Familia&kids=true"
                                        << "Familia" << true;
    }

    void filters() {
        QFETCH(QString, query);
        QFETCH(QString, genre);
        QFETCH(bool, kids);
        const auto items =
            m_http->get("/api/contents?" + query.toStdString() + "&limit=100").json()["items"];
        // Without this an empty answer would pass, since the loop below would check nothing.
        QVERIFY(!items.empty());
        for (const auto &item : items) {
            if (kids)
                QVERIFY2(isAnimated(item), item["title"].get<std::string>().c_str());
            if (!genre.isEmpty()) {
                const auto &genres = item["genres"];
                QVERIFY(std::find(genres.begin(), genres.end(), genre.toStdString()) !=
                        genres.end());
            }
        }
    }

    void search_data() {
        // This text is pasted after "q=", so a row can add further parameters: "kaze&type=anime"
        // searches for "kaze" and filters by type.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expectedTitle");
        QTest::addColumn<int>("minimum");
        QTest::newRow("accents and case ignored") << "ULTIMO%20faro"
                                                  << "El último faro" << 1;
        QTest::newRow("accented query") << "%C3%B3rbita"
                                        << "Órbita cero" << 1;
        QTest::newRow("genre without accent") << "ciencia%20ficcion"
                                              << "Órbita cero" << 3;
        QTest::newRow("type filter") << "kaze&type=anime"
                                     << "Kaze no Michi: El sendero del viento" << 3;
        // An empty title means no particular one is expected; only the count and the
        // children's-content check apply.
        QTest::newRow("kids keeps animated") << "a&kids=true"
                                             << "" << 10;
        QTest::newRow("no match") << "zzzzqqq"
                                  << "" << 0;
        // Two encoded spaces: a blank query is a valid request with no results, not a 400.
        QTest::newRow("blank") << "%20%20"
                               << "" << 0;
    }

    void search() {
        QFETCH(QString, query);
        QFETCH(QString, expectedTitle);
        QFETCH(int, minimum);
        const auto reply = m_http->get("/api/search?q=" + query.toStdString() + "&page=1");
        QCOMPARE(reply.status, 200);
        const auto results = reply.json()["results"];
        QVERIFY(results.is_array());
        QVERIFY2(results.size() >= size_t(minimum), reply.body.c_str());
        // A minimum of 0 stands for "exactly none", because the size check above can't fail for
        // it.
        if (minimum == 0)
            QVERIFY(results.empty());
        // Starts out true when no title is expected, so the last check passes on its own.
        bool found = expectedTitle.isEmpty();
        for (const auto &item : results) {
            found = found || item["title"] == expectedTitle.toStdString();
            if (query.contains(QLatin1String("kids=true")))
                QVERIFY(isAnimated(item));
            if (query.contains(QLatin1String("type=anime")))
                QCOMPARE(item["type"].get<std::string>(), std::string("anime"));
        }
        QVERIFY(found);
    }

    void genres() {
        const auto reply = m_http->get("/api/genres");
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json()["genres"].get<std::vector<std::string>>(), kGenres);
    }

    void rows_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("kids");
        // Sizes are exact: the children's rows must be as full as the general ones, not merely
        // what is left after filtering them.
        QTest::newRow("top ten") << "/api/top10" << 10 << false;
        QTest::newRow("top ten kids") << "/api/top10?kids=true" << 10 << true;
        QTest::newRow("hero") << "/api/hero" << 5 << false;
        QTest::newRow("hero kids") << "/api/hero?kids=true" << 5 << true;
    }

    void rows() {
        QFETCH(QString, path);
        QFETCH(int, size);
        QFETCH(bool, kids);
        const auto reply = m_http->get(path.toStdString());
        QCOMPARE(reply.status, 200);
        const auto list = reply.json();
        // These endpoints answer with a bare array, unlike the lists wrapped in "items" or
        // "results".
        QVERIFY(list.is_array());
        QCOMPARE(int(list.size()), size);
        for (const auto &item : list) {
            QVERIFY(item["banner_url"].is_string());
            if (kids)
                QVERIFY(isAnimated(item));
        }
    }

    void detailSeasonsAndEpisodes() {
        const auto detail = m_http->get("/api/detail/ser-marea-alta-t2");
        QCOMPARE(detail.status, 200);
        QCOMPARE(detail.json()["temporada"].get<std::string>(), std::string("T2"));

        const auto seasons = m_http->get("/api/detail/ser-marea-alta-t2/seasons").json()["seasons"];
        QCOMPARE(seasons.size(), size_t(3));
        for (size_t i = 0; i < seasons.size(); ++i) {
            QCOMPARE(seasons[i]["title"].get<std::string>(), "Temporada " + std::to_string(i + 1));
            // The request names the second season, so only index 1 is current; the seasons must
            // also come in order, "Temporada 1" first.
            QCOMPARE(seasons[i]["is_current"].get<bool>(), i == 1);
            QVERIFY(!seasons[i]["partes"].empty());
        }
        // This show carries its seasons inside its own record. The id of an embedded season must
        // still open as a title of its own.
        const auto embedded = m_http->get("/api/detail/ser-la-academia-de-la-calle-luna").json();
        QCOMPARE(embedded["seasons"].size(), size_t(3));
        const std::string hiddenSeason = embedded["seasons"][2]["id"];
        QCOMPARE(m_http->get("/api/detail/" + hiddenSeason).status, 200);

        const auto episodes =
            m_http->get("/api/detail/ser-marea-alta-t2/episodes").json()["episodes"];
        QCOMPARE(episodes.size(), size_t(6));
        for (const auto &episode : episodes) {
            QVERIFY(!episode["caption"].get<std::string>().empty());
            QVERIFY(!episode["duration"].get<std::string>().empty());
            const std::string thumb = episode["thumbnail"];
            // rfind() with position 0 looks only at the start of the string, so this is a prefix
            // test. The link is relative and can be requested as it stands.
            QVERIFY(thumb.rfind("/thumb?url=", 0) == 0);
            const auto image = m_http->get(thumb);
            QCOMPARE(image.status, 200);
            QCOMPARE(image.header("Content-Type"), std::string("image/jpeg"));
        }
        QCOMPARE(m_http->get("/api/movies/none").status, 404);
        QVERIFY(m_http->get("/api/detail/no-such-title").isJsonError());
        QCOMPARE(m_http->get("/api/detail/no-such-title/seasons").status, 404);
        // A known title without seasons gives an empty list, whereas the unknown one above gives
        // 404.
        QCOMPARE(m_http->get("/api/detail/pel-el-ultimo-faro/seasons").json()["seasons"].size(),
                 size_t(0));
    }

    void artwork_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QSize>("size");
        QTest::newRow("poster jpeg") << "/img/poster/pel-el-ultimo-faro.jpg"
                                     << "image/jpeg" << QSize(400, 600);
        QTest::newRow("poster png") << "/img/poster/pel-el-ultimo-faro.png"
                                    << "image/png" << QSize(400, 600);
        QTest::newRow("poster webp") << "/img/poster/pel-orbita-cero.webp"
                                     << "image/webp" << QSize(400, 600);
        QTest::newRow("banner webp") << "/img/banner/ani-alas-de-papel.webp"
                                     << "image/webp" << QSize(1280, 720);
        QTest::newRow("account photo") << "/img/avatar/zentu_demo.png"
                                       << "image/png" << QSize(256, 256);
    }

    void artwork() {
        QFETCH(QString, path);
        QFETCH(QString, mime);
        QFETCH(QSize, size);
        // The final false leaves out the client key, and no token is passed either: artwork must
        // load for a plain image request.
        const auto reply = m_http->send("GET", path.toStdString(), {}, {}, {}, false);
        QCOMPARE(reply.status, 200);
        QCOMPARE(QString::fromStdString(reply.header("Content-Type")), mime);
        // The format name comes from the MIME type: "image/webp" gives "WEBP". Data that can't be
        // decoded gives a null image, whose 0 by 0 size fails the comparison; this also happens
        // when Qt has no WebP plugin installed.
        const QImage image =
            QImage::fromData(QByteArray::fromStdString(reply.body),
                             mime.section(QLatin1Char('/'), 1).toUpper().toLatin1().constData());
        QCOMPARE(image.size(), size);
    }

    void artworkDiffersByTitleAndIsStable() {
        const auto first = m_http->get("/img/poster/pel-el-ultimo-faro.jpg").body;
        const auto other = m_http->get("/img/poster/pel-marea-roja.jpg").body;
        QVERIFY(first != other);
        // Compares the bytes, not the look: repeated requests must return the identical file.
        QCOMPARE(m_http->get("/img/poster/pel-el-ultimo-faro.jpg").body, first);
        QCOMPARE(m_http->get("/img/poster/no-such-title.jpg").status, 404);
        // The title exists, so it is the unsupported extension alone that leads to 404.
        QCOMPARE(m_http->get("/img/poster/pel-el-ultimo-faro.gif").status, 404);
    }

    // The client builds thumbnail links from part addresses itself (URL-safe Base64 with
    // padding); every part address of the catalogue must have one.
    void thumbnailsForEveryPartAddress() {
        for (const char *type : {"movie", "anime"}) {
            for (const auto &item : all(type)) {
                for (const auto &part : item["partes"]) {
                    // This alphabet has - and _ in place of + and /, so no plus sign can be read
                    // as a space in the query. The "=" padding stays on by default: "a" becomes
                    // "YQ==".
                    const QByteArray encoded = QByteArray::fromStdString(part.get<std::string>())
                                                   .toBase64(QByteArray::Base64UrlEncoding);
                    const auto reply = m_http->get("/thumb?url=" + encoded.toStdString());
                    QVERIFY2(reply.status == 200, part.get<std::string>().c_str());
                }
            }
        }
        // Neither a valid escape nor valid Base64: it must be answered as an unknown image.
        QCOMPARE(m_http->get("/thumb?url=%%%").status, 404);
    }

    void clientKeyGuardsTheApi_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("status");
        QTest::newRow("missing") << "" << 401;
        QTest::newRow("wrong") << "not-the-key" << 401;
        QTest::newRow("right") << DevServerProcess::clientKey() << 200;
    }

    void clientKeyGuardsTheApi() {
        QFETCH(QString, key);
        QFETCH(int, status);
        httplib::Headers headers;
        // An empty key means the header is not sent at all, which is a different case from sending
        // a wrong value.
        if (!key.isEmpty())
            headers.emplace("X-API-Token", key.toStdString());
        // The false keeps the helper from adding the right key itself, so the row's own header
        // alone decides the answer.
        const auto reply = m_http->send("GET", "/api/genres", {}, {}, headers, false);
        QCOMPARE(reply.status, status);
        if (status != 200)
            QVERIFY(reply.isJsonError());
    }
};

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included here, after the class is complete.
QTEST_MAIN(TestDevServerCatalogue)
#include "tst_devserver_catalogue.moc"
