// Every operation of the client, as it goes on the wire: method, address (with encoded
// values and identifiers), our headers in their order, and the JSON body.
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "TaskWaiting.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>

using namespace zentu;
using namespace zentu::test;
using Json = nlohmann::ordered_json;

namespace {

// Runs a table of API operations one by one against a scripted server and compares each recorded
// request with the one expected. A row of cases() pairs a callable with the expected request and
// the answer to give; wire_data() registers the rows by index, and wire() plays one of them in a
// fresh environment. The answer must satisfy the callable, because success is checked before the
// request is looked at. A separate test repeats one call to see that cookies are not carried over.
// The token below also appears as literal text in several expected bodies, so the two must change
// together.
const QString kToken = QStringLiteral("tok-123");

// One row of the table. The expected values are compared exactly, so escapes, key order and
// spacing all count.
struct WireCase {
    const char *name;
    // Runs the operation and says whether it reported success.
    std::function<bool(ApiService *)> run;
    QByteArray method;
    // Path and query as sent, still percent-encoded.
    QByteArray target;
    // Names only, in sending order; wire() checks the values separately.
    QByteArrayList headers;
    // Empty when the operation sends no body, in which case Content-Type is not expected either.
    QByteArray body;
    // Sent with status 200 in each row, so failing statuses are not covered by this table.
    QByteArray answer;
};

// Sets only some fields, so the expected body of the saveProfileHistory row also fixes how the
// others go out: type as "movie", the image, banner and episode title as null, and genres as an
// empty list.
WatchHistoryItem historyEntry() {
    WatchHistoryItem item;
    item.mediaId = QStringLiteral("m1");
    item.title = QStringLiteral("Dark");
    item.rawUrl = QStringLiteral("https://t.me/c/1/2");
    item.positionMillis = 5000;
    item.durationMillis = 60000;
    // The text has no zone, so it is read as local time and must be written back as the same text
    // whatever zone the machine is in.
    item.updatedAt =
        QDateTime::fromString(QStringLiteral("2024-03-01T10:00:00.000"), Qt::ISODateWithMs);
    return item;
}

// The title has letters outside ASCII, so the body has to carry them too. It is called twice, once
// for the operation and once for the expected body, and must give equal items.
MediaItem watchlistEntry() {
    MediaItem item;
    item.id = QStringLiteral("m1");
    item.title = QStringLiteral("Ñandú");
    return item;
}

// The header sets differ in two ways: Content-Type is there when a JSON body is sent, and
// Authorization when the operation identifies the user. Order matters, as wire() compares the
// lists as they stand.
const QByteArrayList kPlain{"Accept", "User-Agent", "X-API-Token"};
const QByteArrayList kBearer{"Authorization", "Accept", "User-Agent", "X-API-Token"};
const QByteArrayList kJson{"Content-Type", "Accept", "User-Agent", "X-API-Token"};
const QByteArrayList kJsonBearer{"Content-Type", "Authorization", "Accept", "User-Agent",
                                 "X-API-Token"};
const QByteArray kUser = R"({"authenticated": true, "user": {"first_name": "Ana"}})";
// Shared by the activation and QR checks; an empty user object is still enough for both to give a
// value.
const QByteArray kSession = R"({"status": "authenticated", "token": "new", "user": {}})";
const QByteArray kProfile = R"({"profile": {"id": "p1"}})";

// Built on the first call and kept until the program ends, so references to its rows and the name
// pointers given to Qt Test stay valid.
const QList<WireCase> &cases() {
    static const QList<WireCase> all = {
        {"search",
         [](ApiService *api) {
             // Escapes follow UTF-8: a space becomes %20 and not a plus sign, & becomes %26, /
             // becomes %2F and ü becomes %C3%BC. The page parameter is sent as 1 although the call
             // names no page.
             return !waitForTask(api->search("dark knight & co/ü", "series", true)).isEmpty();
         },
         "GET",
         "/api/search?q=dark%20knight%20%26%20co%2F%C3%BC&page=1&type=series&kids=true",
         kPlain,
         {},
         R"({"results": [{"title": "Dark"}]})"},
        {"search, free-text marks kept",
         [](ApiService *api) { return !waitForTask(api->search("it's (1)!*~")).isEmpty(); },
         "GET",
         "/api/search?q=it's%20(1)!*~&page=1",
         kPlain,
         {},
         R"({"results": [{}]})"},
        {"getContents",
         [](ApiService *api) {
             // The page is the last argument but goes before the genre in the address. Passing
             // false for kids leaves that parameter out instead of sending kids=false.
             return !waitForTask(api->getContents("movie", 30, false, "Ciencia ficción", 2))
                         .isEmpty();
         },
         "GET",
         "/api/contents?type=movie&limit=30&page=2&genre=Ciencia%20ficci%C3%B3n",
         kPlain,
         {},
         R"({"items": [{}]})"},
        {"getContents, kids, first page",
         [](ApiService *api) {
             // Here the answer is a bare array, while the row above wraps it in items, so both
             // shapes must be read. Without a genre, the parameter is left out.
             return !waitForTask(api->getContents("anime", 24, true)).isEmpty();
         },
         "GET",
         "/api/contents?type=anime&limit=24&page=1&kids=true",
         kPlain,
         {},
         R"([{}])"},
        {"getGenres",
         [](ApiService *api) { return waitForTask(api->getGenres()) == QStringList{"Uno"}; },
         "GET",
         "/api/genres",
         kPlain,
         {},
         R"({"genres": ["Uno"]})"},
        {"getTop10Items",
         [](ApiService *api) { return waitForTask(api->getTop10Items(true)).size() == 1; },
         "GET",
         "/api/top10?kids=true",
         kPlain,
         {},
         R"([{}])"},
        {"getHeroItems",
         [](ApiService *api) { return waitForTask(api->getHeroItems(false)).size() == 1; },
         "GET",
         "/api/hero",
         kPlain,
         {},
         R"([{}])"},
        {"getDetail, identifier as one segment",
         [](ApiService *api) { return waitForTask(api->getDetail("../a b")).has_value(); },
         "GET",
         "/api/detail/..%2Fa%20b",
         kPlain,
         {},
         R"({"title": "X"})"},
        {"getDetail, dots inside an identifier",
         [](ApiService *api) { return waitForTask(api->getDetail("a..b.")).has_value(); },
         "GET",
         "/api/detail/a..b.",
         kPlain,
         {},
         R"({"title": "X"})"},
        {"getSeasons",
         [](ApiService *api) {
             // The slash in the id must become %2F; left as it is, it would split the identifier
             // into two path segments.
             MediaItem show;
             show.id = QStringLiteral("s/1");
             show.type = QStringLiteral("series");
             return waitForTask(api->getSeasons(show)).size() == 1;
         },
         "GET",
         "/api/detail/s%2F1/seasons",
         kPlain,
         {},
         R"({"seasons": [{"id": "x"}]})"},
        {"getEpisodes",
         [](ApiService *api) { return waitForTask(api->getEpisodes("e?1#2")).size() == 1; },
         "GET",
         "/api/detail/e%3F1%232/episodes",
         kPlain,
         {},
         R"({"episodes": [{}]})"},
        {"resolveStream",
         [](ApiService *api) { return waitForTask(api->resolveStream(" https://h/v?id=1 ")).ok(); },
         "GET",
         "/api/stream?url=https%3A%2F%2Fh%2Fv%3Fid%3D1",
         {"Accept", "User-Agent", "X-API-Token", "Authorization"},
         {},
         R"({"stream_url": "https://cdn/x.mp4"})"},
        {"validateToken",
         [](ApiService *api) { return waitForTask(api->validateToken("  abc  ")).has_value(); },
         "POST", "/api/auth/token", kJson, R"({"token":"abc"})", kUser},
        {"getCurrentUser",
         [](ApiService *api) { return waitForTask(api->getCurrentUser()).has_value(); },
         "GET",
         "/api/auth/check",
         kBearer,
         {},
         kUser},
        {"generateActivationCode",
         [](ApiService *api) {
             // A POST without a body, hence no Content-Type. The callable also checks the values,
             // so the JSON must come through with its number intact.
             const auto code = waitForTask(api->generateActivationCode());
             return code && code->value("code") == "ZEN-AB12" && code->value("expires_in") == 900;
         },
         "POST",
         "/api/auth/activate/code",
         kPlain,
         {},
         R"({"code": "ZEN-AB12", "expires_in": 900})"},
        {"checkActivationCode",
         [](ApiService *api) {
             // The code goes out as given, in lower case and with its inner space as %20, unlike
             // in linkDeviceWithCode, which rewrites it.
             return waitForTask(api->checkActivationCode("zen-ab 12")).has_value();
         },
         "GET",
         "/api/auth/activate/check?code=zen-ab%2012",
         kPlain,
         {},
         kSession},
        {"linkDeviceWithCode",
         [](ApiService *api) {
             // The code is trimmed, put in upper case and given its prefix, so " ab12 " is sent as
             // ZEN-AB12. The token travels both in the body and in the Authorization header.
             return waitForTask(api->linkDeviceWithCode(" ab12 ", "Sala", "tv"))
                 .value("success")
                 .toBool();
         },
         "POST", "/api/auth/activate/confirm", kJsonBearer,
         R"({"code":"ZEN-AB12","token":"tok-123","device_name":"Sala","device_type":"tv"})",
         R"({"success": true})"},
        {"generateTelegramQrSession",
         [](ApiService *api) { return waitForTask(api->generateTelegramQrSession()).has_value(); },
         "POST",
         "/api/auth/qr/generate",
         kPlain,
         {},
         R"({"session_id": "s1", "qr_link": "https://x"})"},
        {"checkTelegramQrSession",
         [](ApiService *api) {
             // The plus sign has to become %2B, since many servers read a bare plus in a query as
             // a space.
             return waitForTask(api->checkTelegramQrSession("s+1/2")).has_value();
         },
         "GET",
         "/api/auth/qr/check?session_id=s%2B1%2F2",
         kPlain,
         {},
         kSession},
        {"getDevices",
         [](ApiService *api) { return waitForTask(api->getDevices()).size() == 1; },
         "GET",
         "/api/auth/devices",
         kBearer,
         {},
         R"({"devices": [{"device_id": "d1"}]})"},
        {"revokeDevice",
         [](ApiService *api) {
             // The token is repeated in the body, after the device id, besides being in the
             // Authorization header.
             return waitForTask(api->revokeDevice("d1")).value("success").toBool();
         },
         "POST", "/api/auth/devices/revoke", kJsonBearer, R"({"device_id":"d1","token":"tok-123"})",
         R"({"success": true})"},
        {"syncCurrentDeviceInfo",
         [](ApiService *api) {
             // The callable always reports success, so the request checks in wire() are the whole
             // test for this row. The expected body uses the delimiter x because its text contains
             // a closing parenthesis followed by a quote, which would end a plain raw string
             // early.
             QCoro::waitFor(api->syncCurrentDeviceInfo());
             return true;
         },
         "POST", "/api/auth/devices/current", kJsonBearer,
         R"x({"token":"tok-123","device_name":"Windows PC (Escritorio)","device_type":"desktop"})x",
         "{}"},
        {"getProfiles",
         [](ApiService *api) { return waitForTask(api->getProfiles()).size() == 1; },
         "GET",
         "/api/user/profiles",
         kBearer,
         {},
         R"({"profiles": [{"id": "p1"}]})"},
        {"createProfile",
         [](ApiService *api) {
             // The outer spaces of the name must be gone from the body: "  Ana  " is sent as
             // "Ana".
             return waitForTask(api->createProfile("ra", true, "  Ana  ")).has_value();
         },
         "POST", "/api/user/profiles", kJsonBearer,
         R"({"name":"Ana","avatar":"ra","is_kids":true})", kProfile},
        {"updateProfile",
         [](ApiService *api) {
             // The identifier appears only in the path, with its space as %20, and the body has
             // the same three keys as for creation.
             return waitForTask(api->updateProfile("p 1", "nut", false, "Leo")).has_value();
         },
         "PUT", "/api/user/profiles/p%201", kJsonBearer,
         R"({"name":"Leo","avatar":"nut","is_kids":false})", kProfile},
        {"deleteProfile",
         [](ApiService *api) { return waitForTask(api->deleteProfile("p/1")); },
         "DELETE",
         "/api/user/profiles/p%2F1",
         kBearer,
         {},
         R"({"success": true})"},
        {"getProfileHistory",
         [](ApiService *api) { return waitForTask(api->getProfileHistory("p1")).size() == 1; },
         "GET",
         "/api/user/profiles/p1/history",
         kBearer,
         {},
         R"({"history": [{"mediaId": "m1"}]})"},
        {"saveProfileHistory",
         [](ApiService *api) { return waitForTask(api->saveProfileHistory("p1", historyEntry())); },
         "POST", "/api/user/profiles/p1/history", kJsonBearer,
         R"({"mediaId":"m1","title":"Dark","type":"movie","imageUrl":null,"bannerUrl":null,"episodeTitle":null,)"
         R"("rawUrl":"https://t.me/c/1/2","positionMillis":5000,"durationMillis":60000,"genres":[],"updatedAt":"2024-03-01T10:00:00.000"})",
         "{}"},
        {"removeFromProfileHistory, a whole address as key",
         [](ApiService *api) {
             // The key is itself an address, so its colon and every slash are escaped to keep it a
             // single segment after history.
             return waitForTask(api->removeFromProfileHistory("p1", "https://t.me/c/1/2"));
         },
         "DELETE",
         "/api/user/profiles/p1/history/https%3A%2F%2Ft.me%2Fc%2F1%2F2",
         kBearer,
         {},
         "{}"},
        {"clearProfileHistory",
         [](ApiService *api) { return waitForTask(api->clearProfileHistory("p1")); },
         "DELETE",
         "/api/user/profiles/p1/history",
         kBearer,
         {},
         "{}"},
        {"getProfileWatchlist",
         [](ApiService *api) { return waitForTask(api->getProfileWatchlist("p?1")).size() == 1; },
         "GET",
         "/api/user/profiles/p%3F1/watchlist",
         kBearer,
         {},
         R"({"watchlist": [{"_id": "m1"}]})"},
        {"addToProfileWatchlist",
         [](ApiService *api) {
             // The expected body comes from the item's own toJson, so this row shows that the
             // operation sends that text unchanged; it does not fix what toJson writes.
             return waitForTask(api->addToProfileWatchlist("p1", watchlistEntry()));
         },
         "POST", "/api/user/profiles/p1/watchlist", kJsonBearer,
         QByteArray::fromStdString(watchlistEntry().toJson().dump()), "{}"},
        {"removeFromProfileWatchlist",
         [](ApiService *api) { return waitForTask(api->removeFromProfileWatchlist("p1", "m/1")); },
         "DELETE",
         "/api/user/profiles/p1/watchlist/m%2F1",
         kBearer,
         {},
         "{}"},
    };
    return all;
}

// The headers that wire() looks for. Others that the HTTP layer adds, such as Host, are left out
// of the comparison.
const QByteArrayList kOurHeaders{"Content-Type", "Authorization", "Accept", "User-Agent",
                                 "X-API-Token"};

} // namespace

class TestApiRequests : public QObject {
    Q_OBJECT

private slots:
    void wire_data();
    void wire();
    void noSessionStateBetweenCalls();
};

void TestApiRequests::wire_data() {
    // An index is enough to find the row again, and it spares registering WireCase as a Qt meta
    // type, which a column of that type would need.
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << i;
}

void TestApiRequests::wire() {
    QFETCH(int, index);
    // Refers to the static table, so the handler can hold on to it without copying.
    const WireCase &c = cases()[index];
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(kToken);
    env.server().setHandler(
        [&c](const RecordedRequest &) { return ScriptedResponse::json(200, c.answer); });

    QVERIFY2(c.run(ApiService::instance()), "the operation did not report success");
    // Exactly one request: an extra lookup or a repeated attempt would fail here. It also makes
    // the last request the one that the operation sent.
    QCOMPARE(env.server().requestCount(), 1);
    const RecordedRequest request = env.server().lastRequest();
    QCOMPARE(request.method, c.method);
    QCOMPARE(request.target, c.target);

    QByteArrayList ours;
    // The outer loop follows the order on the wire, so the result keeps it. A header sent twice is
    // added twice and fails the comparison.
    for (const QByteArray &name : request.headerNames()) {
        for (const QByteArray &known : kOurHeaders) {
            // Names match whatever their case, and the known spelling is stored, so "accept" on
            // the wire still equals "Accept" in the row.
            if (name.compare(known, Qt::CaseInsensitive) == 0)
                ours.append(known);
        }
    }
    QCOMPARE(ours, c.headers);
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    QCOMPARE(request.header("User-Agent"), QByteArray("ZENTU-Qt-Native/1.0.0"));
    // Only the length is checked, not the content.
    QCOMPARE(request.header("X-API-Token").size(), 42);
    // Rows without this name need no check of their own, since the list comparison above has
    // already shown that it is absent.
    if (c.headers.contains("Authorization"))
        QCOMPARE(request.header("Authorization"), "Bearer " + kToken.toUtf8());
    if (c.headers.contains("Content-Type"))
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    // Compared as bytes, so a different key order or an added space fails even if the JSON means
    // the same.
    QCOMPARE(request.body, c.body);
    QVERIFY(!request.hasHeader("Cookie"));
}

void TestApiRequests::noSessionStateBetweenCalls() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    // No token is set for this test. Each answer hands out a cookie and a login challenge along
    // with valid data, so a client that stored cookies would show it on the next call.
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"genres": ["A"]})")
            .withHeader("Set-Cookie", "session=abc; Path=/")
            .withHeader("WWW-Authenticate", "Basic realm=\"x\"");
    });
    // The first request could not carry a cookie in any case; the second and third are the ones
    // that would reveal it. Each call must still return the genres despite the extra headers.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(QCoro::waitFor(ApiService::instance()->getGenres()), QStringList{"A"});
    QCOMPARE(env.server().requestCount(), 3);
    // Goes through every recorded request, since looking at the last one alone would miss a cookie
    // sent earlier.
    for (const RecordedRequest &request : env.server().requests())
        QVERIFY(!request.hasHeader("Cookie"));
}

// To run a single row, pass the test and row name to the program, for example wire:getGenres.
QTEST_GUILESS_MAIN(TestApiRequests)
#include "tst_api_requests.moc"
