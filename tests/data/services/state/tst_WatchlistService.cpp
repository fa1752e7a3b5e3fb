// The watchlist on a real preferences file, mirrored to a scripted service on 127.0.0.1:
// order and uniqueness, toggling, whole records kept, what each change sends, and
// synchronisation, where the service's non-empty copy replaces the local list.
#include "IsolatedPreferences.h"
#include "MirrorTesting.h"
#include "RecordFields.h"

#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "BackgroundCall.h"
#include "ProfileService.h"
#include "WatchlistService.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <nlohmann/json.hpp>

// Lets a whole scripted answer be a data column in sync_data. The macro has to stand at global
// scope, after the type is defined, and with its full name.
Q_DECLARE_METATYPE(zentu::test::ScriptedResponse)

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

// Only the id and the title are set; the order and mirror tests need no more. The title follows
// from the id, so a changed title can be noticed.
MediaItem title(const QString &id) {
    MediaItem item;
    item.id = id;
    item.title = u"Título "_s + id;
    return item;
}

// A series as the detail page has it: seasons, parts and a quality map. (Built as JSON
// values: moc misreads "//" inside a multi-line raw string.)
MediaItem fullSeries() {
    // The two seasons differ on purpose: one has a list of parts, the other null. Both forms must
    // come through storage. Lists of one element are written with Json::array, because plain
    // braces around a single value can also be read as the value itself.
    const Json seasons = Json::array({Json{{"id", "a"},
                                           {"season", "T1"},
                                           {"title", "Temporada 1"},
                                           {"episodesTotal", 1},
                                           {"partes", Json::array({"https://v.example/0"})},
                                           {"is_current", false}},
                                      Json{{"id", "b"},
                                           {"season", "T2"},
                                           {"title", "Temporada 2"},
                                           {"episodesTotal", 3},
                                           {"partes", nullptr},
                                           {"is_current", true}}});
    // 720p has an empty list of parts, so a quality with nothing in it must be kept as well.
    Json qualities = Json::object();
    qualities["1080p"] = Json{{"partes", Json::array({"https://v.example/hd1"})}};
    qualities["720p"] = Json{{"partes", Json::array()}};
    // Built with fromJson, so the record starts from the same kind of JSON that the store holds;
    // the id is read from "_id".
    return MediaItem::fromJson(
        Json{{"_id", "s1"},
             {"title", "Ñandú"},
             {"year", "2024"},
             {"rating", "8.1"},
             {"synopsis", "…"},
             {"genres", {"Drama", "Acción"}},
             {"type", "series"},
             {"image_url", "/p/s1.jpg"},
             {"banner_url", "https://img.example/b/s1.jpg"},
             {"episodesTotal", 3},
             {"partes", {"https://v.example/1", "https://v.example/2", "https://v.example/3"}},
             {"temporada", "T2"},
             {"seasonsTotal", 2},
             {"seasons", seasons},
             {"calidades", qualities}});
}

// An answer in the service's form: an object whose "watchlist" holds full records in the order of
// the ids.
QByteArray watchlistBody(const QStringList &ids) {
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(title(id).toJson());
    return QByteArray::fromStdString(Json{{"watchlist", list}}.dump());
}

} // namespace

// Each test makes its own ApiTestEnvironment, so tokens, handlers and request counts start afresh,
// while init empties the preferences before each test and data row. The environment must be made
// before the first change to the list, since a change may send a request.
class TestWatchlistService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void keys_data();
    void keys();
    void addMovesToTheFrontWithoutDuplicates();
    void toggleTwiceRestoresTheList();
    void emptyIdentifierIsNeverInTheList();
    void wholeRecordsAreKept();
    void unreadableListReadsEmptyAndIsOverwritten_data();
    void unreadableListReadsEmptyAndIsOverwritten();
    void changesAreMirroredWithoutWaiting();
    void changesSendNothingWithoutProfileOrToken_data();
    void changesSendNothingWithoutProfileOrToken();
    void sync_data();
    void sync();

private:
    // Owned here, and made before the service is first used.
    std::unique_ptr<IsolatedPreferences> m_preferences;
    // The shared service instance, not owned by this class.
    WatchlistService *m_watchlist = nullptr;
};

void TestWatchlistService::initTestCase() {
    m_preferences = std::make_unique<IsolatedPreferences>();
    QVERIFY(m_preferences->isValid());
    m_watchlist = WatchlistService::instance();
}

void TestWatchlistService::init() {
    m_preferences->reset();
}

void TestWatchlistService::keys_data() {
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no profile") << QString() << "zentu_watchlist_v1";
    // The literal "" is empty but not null, so keys does activate a profile, one without an id,
    // and the bare key is still expected.
    QTest::newRow("empty identifier") << ""
                                      << "zentu_watchlist_v1";
    QTest::newRow("a profile") << "p7"
                               << "zentu_watchlist_v1_p7";
}

void TestWatchlistService::keys() {
    QFETCH(QString, active);
    QFETCH(QString, expected);
    ApiTestEnvironment env; // no token: nothing leaves the process
    if (!active.isNull())
        activateProfile(active);
    QCOMPARE(WatchlistService::_getKey(), expected);
    // A given identifier is used whatever profile is active; the expected key is the same in all
    // rows.
    QCOMPARE(WatchlistService::_getKey(u"other"_s), u"zentu_watchlist_v1_other"_s);
    m_watchlist->addToWatchlist(title(u"t1"_s));
    // Adding without an identifier must write to the active profile's key.
    QVERIFY(IsolatedPreferences::contains(expected));
}

void TestWatchlistService::addMovesToTheFrontWithoutDuplicates() {
    ApiTestEnvironment env;
    // Each addition goes to the front, so a, b, c is read back as c, b, a.
    for (const QString &id : {u"a"_s, u"b"_s, u"c"_s})
        m_watchlist->addToWatchlist(title(id));
    QCOMPARE(fieldOf(m_watchlist->getWatchlist(), &MediaItem::id),
             (QStringList{u"c"_s, u"b"_s, u"a"_s}));

    // Same id, different title: the new record must replace the old one, not merely move it.
    MediaItem renamed = title(u"a"_s);
    renamed.title = u"Nuevo título"_s;
    m_watchlist->addToWatchlist(renamed);
    const QList<MediaItem> items = m_watchlist->getWatchlist();
    QCOMPARE(fieldOf(items, &MediaItem::id), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
    QCOMPARE(items.first().title, u"Nuevo título"_s);

    // Taking out the middle element leaves the order of the others as it was.
    m_watchlist->removeFromWatchlist(u"c"_s);
    QCOMPARE(fieldOf(m_watchlist->getWatchlist(), &MediaItem::id), (QStringList{u"a"_s, u"b"_s}));
    QVERIFY(m_watchlist->isInWatchlist(u"b"_s));
    QVERIFY(!m_watchlist->isInWatchlist(u"c"_s));
}

void TestWatchlistService::toggleTwiceRestoresTheList() {
    ApiTestEnvironment env;
    m_watchlist->addToWatchlist(title(u"a"_s));
    m_watchlist->addToWatchlist(title(u"b"_s));
    // The text itself is kept for comparison, so a change in order or in a field of a and b would
    // show, not just a changed set of ids.
    const QString before = IsolatedPreferences::read(WatchlistService::_getKey());

    // The result is the state after the call: true when the title is now in the list, false when
    // it has been taken out.
    QCOMPARE(m_watchlist->toggleWatchlist(title(u"x"_s)), true);
    QCOMPARE(fieldOf(m_watchlist->getWatchlist(), &MediaItem::id),
             (QStringList{u"x"_s, u"b"_s, u"a"_s}));
    QCOMPARE(m_watchlist->toggleWatchlist(title(u"x"_s)), false);
    QCOMPARE(IsolatedPreferences::read(WatchlistService::_getKey()), before);
}

// A title without an id can be stored but is never reported as present. toggleWatchlist therefore
// cannot remove it.
void TestWatchlistService::emptyIdentifierIsNeverInTheList() {
    ApiTestEnvironment env;
    m_watchlist->addToWatchlist(title(QString()));
    QCOMPARE(m_watchlist->getWatchlist().size(), 1);
    QVERIFY(!m_watchlist->isInWatchlist(QString()));
    // So toggling such a title always adds it (once: it replaces itself).
    QCOMPARE(m_watchlist->toggleWatchlist(title(QString())), true);
    QCOMPARE(m_watchlist->getWatchlist().size(), 1);
}

void TestWatchlistService::wholeRecordsAreKept() {
    ApiTestEnvironment env;
    const MediaItem series = fullSeries();
    // Guards the comparison below: if the fixture had lost these optional parts while being read,
    // two equally incomplete records would still be equal.
    QVERIFY(series.seasons && series.calidades && series.partes);
    m_watchlist->addToWatchlist(series);
    const QList<MediaItem> items = m_watchlist->getWatchlist();
    QCOMPARE(items.size(), 1);
    // Compares the record read back from the preferences with the one given, after a full trip
    // through JSON.
    QVERIFY(items.first() == series);
    QCOMPARE(items.first().qualityNames(), (QStringList{u"1080p"_s, u"720p"_s}));
    QCOMPARE(items.first().qualityParts(u"1080p"_s), QStringList{u"https://v.example/hd1"_s});
    QCOMPARE(items.first().seasons->size(), 2);
    // Image addresses stay as given (relative), to be resolved where they are shown.
    QCOMPARE(items.first().imageUrl.value_or(QString()), u"/p/s1.jpg"_s);
}

void TestWatchlistService::unreadableListReadsEmptyAndIsOverwritten_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("not JSON") << u"[{"_s;
    QTest::newRow("not a list") << uR"({"_id": "a"})"_s;
    // One element that is not an object makes the whole list unreadable, so the well-formed "a" is
    // not found either.
    QTest::newRow("a non-object element") << uR"([{"_id": "a"}, "b"])"_s;
}

void TestWatchlistService::unreadableListReadsEmptyAndIsOverwritten() {
    QFETCH(QString, stored);
    ApiTestEnvironment env;
    IsolatedPreferences::write(WatchlistService::_getKey(), stored);
    QVERIFY(m_watchlist->getWatchlist().isEmpty());
    QVERIFY(!m_watchlist->isInWatchlist(u"a"_s));
    // Adding starts from the empty list and writes over the unreadable text, so only z is left.
    m_watchlist->addToWatchlist(title(u"z"_s));
    QCOMPARE(fieldOf(m_watchlist->getWatchlist(), &MediaItem::id), QStringList{u"z"_s});
}

// The server never answers here, so the test can only pass if a change returns before its request
// is finished.
void TestWatchlistService::changesAreMirroredWithoutWaiting() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    // Set before the first toggle, so the POST stays open for the rest of the test.
    env.server().setHandler(
        [](const RecordedRequest &) { return ScriptedResponse::neverAnswer(); });
    activateProfile(u"p1"_s);
    const MediaItem series = fullSeries();

    QCOMPARE(m_watchlist->toggleWatchlist(series), true);
    // Checked before any wait: the local list has changed although the request has had no answer.
    QVERIFY(m_watchlist->isInWatchlist(u"s1"_s));
    // The request needs the event loop to run; QTRY_COMPARE runs it until the count is reached or
    // the time is up.
    QTRY_COMPARE(env.server().requestCount(), 1);
    const RecordedRequest add = env.server().lastRequest();
    QCOMPARE(add.method, "POST");
    QCOMPARE(add.path, "/api/user/profiles/p1/watchlist");
    QCOMPARE(add.header("Authorization"), "Bearer tok");
    QCOMPARE(add.header("Content-Type"), "application/json");
    // Both sides are compared as objects, so the order of keys does not matter. The body must be
    // the whole series, not just its id.
    QCOMPARE(QJsonDocument::fromJson(add.body).object(),
             QJsonDocument::fromJson(QByteArray::fromStdString(series.toJson().dump())).object());

    // The second toggle comes while the first request is still open, so it must not wait for that
    // one either.
    QCOMPARE(m_watchlist->toggleWatchlist(series), false);
    QVERIFY(m_watchlist->getWatchlist().isEmpty());
    QTRY_COMPARE(env.server().requestCount(), 2);
    QCOMPARE(env.server().lastRequest().method, "DELETE");
    // A removal names the title by its id at the end of the path.
    QCOMPARE(env.server().lastRequest().path, "/api/user/profiles/p1/watchlist/s1");
}

void TestWatchlistService::changesSendNothingWithoutProfileOrToken_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("no profile") << QString() << true;
    // An empty identifier counts as no profile, even with a token at hand; otherwise the request
    // path would have a gap where the id belongs.
    QTest::newRow("empty profile identifier") << "" << true;
    QTest::newRow("no token") << "p1" << false;
}

void TestWatchlistService::changesSendNothingWithoutProfileOrToken() {
    QFETCH(QString, profile);
    QFETCH(bool, signedIn);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    if (signedIn)
        env.setToken(u"tok"_s);
    // The server would accept a request, so silence can only come from the client's own check.
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"success": true})");
    });
    if (!profile.isNull())
        activateProfile(profile);

    // All three ways to change the list are used. b is added by the toggle and a is removed, so b
    // alone shows that local changes work without the mirror.
    m_watchlist->addToWatchlist(title(u"a"_s));
    m_watchlist->toggleWatchlist(title(u"b"_s));
    m_watchlist->removeFromWatchlist(u"a"_s);
    QCOMPARE(fieldOf(m_watchlist->getWatchlist(), &MediaItem::id), QStringList{u"b"_s});
    // The list of recorded requests must be empty once the mirror calls have had their turn.
    QCOMPARE(requestsOnceMirrored(env.server()), QStringList());
}

void TestWatchlistService::sync_data() {
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<ScriptedResponse>("answer");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("requests");

    // Must match, in order, the two records that sync writes as the local list.
    const QStringList local = {u"l1"_s, u"l2"_s};
    QTest::newRow("the service's copy replaces the local one")
        << true << ScriptedResponse::json(200, watchlistBody({u"r1"_s, u"r2"_s, u"r3"_s}))
        << QStringList{u"r1"_s, u"r2"_s, u"r3"_s} << 1;
    // An empty answer is a success, but it must not wipe what the user has stored locally.
    QTest::newRow("an empty copy keeps the local one")
        << true << ScriptedResponse::json(200, R"({"watchlist": []})") << local << 1;
    // The body is a valid list, so only the 503 status can be the reason for not using it.
    QTest::newRow("a failure keeps the local one")
        << true << ScriptedResponse::json(503, watchlistBody({u"r1"_s})) << local << 1;
    // r1 is well formed, but a list with a bad element is refused as a whole.
    QTest::newRow("a copy with a non-object keeps the local one")
        << true << ScriptedResponse::json(200, R"({"watchlist": [{"_id": "r1"}, 3]})") << local
        << 1;
    // An answer is waiting here too; it must stay unused, with no request counted.
    QTest::newRow("without a profile nothing is asked")
        << false << ScriptedResponse::json(200, watchlistBody({u"r1"_s})) << local << 0;
}

void TestWatchlistService::sync() {
    QFETCH(bool, withProfile);
    QFETCH(ScriptedResponse, answer);
    QFETCH(QStringList, expected);
    QFETCH(int, requests);

    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().enqueue(answer);
    // Comes before the write below, because _getKey() depends on the active profile. In the other
    // order the list would land under the bare key, where the sync would not look.
    if (withProfile)
        activateProfile(u"p1"_s);
    // Written straight to the preferences: addToWatchlist would send requests of its own and upset
    // the count.
    Json local = Json::array({title(u"l1"_s).toJson(), title(u"l2"_s).toJson()});
    IsolatedPreferences::write(WatchlistService::_getKey(), QString::fromStdString(local.dump()));

    // waitFor runs the event loop until the coroutine has finished, then gives its result.
    QCOMPARE(fieldOf(QCoro::waitFor(m_watchlist->syncWithServer()), &MediaItem::id), expected);
    // What the sync returns and what is stored afterwards must agree, so a replaced list is also
    // saved.
    QCOMPARE(fieldOf(m_watchlist->getWatchlist(), &MediaItem::id), expected);
    QCOMPARE(env.server().requestCount(), requests);
    // Only looked at when a request was made; without one there is no last request to read.
    if (requests > 0)
        QCOMPARE(env.server().lastRequest().path, "/api/user/profiles/p1/watchlist");
}

QTEST_GUILESS_MAIN(TestWatchlistService)
#include "tst_WatchlistService.moc"
