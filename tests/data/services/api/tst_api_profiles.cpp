// Profiles: the reads fail quietly, the three writes raise with the service's text or the
// Spanish default, and network failures reach the caller. Also the per-profile history
// and watchlist on the service.
#include "ApiError.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "CoroutineWaiting.h"
#include "TaskWaiting.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace std::chrono_literals;

namespace {

// Exercises the profile operations of ApiService against a scripted server, checking both the
// values handed back and, where it matters, the request that was sent. Every test builds its own
// ApiTestEnvironment, checks that it is ready and sets a token before it calls the service. Where
// an answer is expected, the handler is installed before the call. The two table-driven tests
// carry a Write as an int column, and raisedBy turns it back into a call, so one test body covers
// create, update and delete.
enum class Write { Create, Update, Delete };

// Runs one write; gives what it raised.
std::optional<ApiError> raisedBy(Write write) {
    ApiService *api = ApiService::instance();
    // The arguments are fixed because only the server's answer differs between rows. With no
    // default branch, a compiler can warn when a new enumerator is not handled here.
    switch (write) {
    case Write::Create:
        return waitForError<ApiError>(api->createProfile("ra", false, "Ana"));
    case Write::Update:
        return waitForError<ApiError>(api->updateProfile("p1", "ra", false, "Ana"));
    case Write::Delete:
        return waitForError<ApiError>(api->deleteProfile("p1"));
    }
    // Reached only for a number outside the enumerators, which the callers' static_cast would let
    // through. Their QVERIFY(error) then fails the row before the optional is dereferenced.
    return std::nullopt;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name without the suffix.
class TestApiProfiles : public QObject {
    Q_OBJECT

private slots:
    void profilesList();
    void writesSucceed();
    void writesRaise_data();
    void writesRaise();
    void unreachableServiceRaises_data();
    void unreachableServiceRaises();
    void history();
    void historyWithAnUnreadableEntryFails();
    void watchlist();
    void emptyIdentifiersSendNothing();
};

void TestApiProfiles::profilesList() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    env.server().setHandler([](const RecordedRequest &) {
        // The first id is a number and the second a string, and the second entry has no name, so
        // one answer covers both id forms and the default name.
        return ScriptedResponse::json(
            200, R"({"profiles": [{"id": 2, "name": "B"}, {"id": "1", "is_kids": true}]})");
    });
    const QList<AccountProfile> profiles = waitForTask(ApiService::instance()->getProfiles());
    // QCOMPARE leaves the function on a mismatch, so the indexing below never runs past a shorter
    // list.
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(profiles[0].id, QStringLiteral("2"));
    QVERIFY(profiles[1].isKids);
    QCOMPARE(profiles[1].name, QStringLiteral("Usuario"));
}

void TestApiProfiles::writesSucceed() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    // One handler serves all three writes: the method picks between the delete confirmation and
    // the profile object that create and update read.
    env.server().setHandler([](const RecordedRequest &request) {
        if (request.method == "DELETE")
            return ScriptedResponse::json(200, R"({"deleted": true})");
        return ScriptedResponse::json(
            200, R"({"profile": {"id": "p9", "name": "Ana", "avatar": "ra"}})");
    });
    ApiService *api = ApiService::instance();
    const auto created = waitForTask(api->createProfile("ra", false, "  Ana  "));
    QVERIFY(created);
    QCOMPARE(created->id, QStringLiteral("p9"));
    // Read before the next call, which would replace the last request. The name arrives without
    // its outer spaces, and the keys go out as name, avatar, is_kids, although the call takes the
    // avatar first.
    QCOMPARE(env.server().lastRequest().body,
             QByteArray(R"({"name":"Ana","avatar":"ra","is_kids":false})"));
    QVERIFY(waitForTask(api->updateProfile("p9", "ra", true, "Ana")));
    QVERIFY(waitForTask(api->deleteProfile("p9")));
}

void TestApiProfiles::writesRaise_data() {
    QTest::addColumn<int>("write");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    const QList<QPair<Write, QString>> writes = {{Write::Create, "Error al crear perfil"},
                                                 {Write::Update, "Error al actualizar perfil"},
                                                 {Write::Delete, "Error al eliminar perfil"}};
    // Indexed by the enumerator's number, so the order must stay that of Write: Create is 0,
    // Update 1, Delete 2.
    const char *names[] = {"create", "update", "delete"};
    // Each write gets the same six rows, 18 in all; only the fallback text differs between writes.
    for (const auto &[write, fallback] : writes) {
        const char *name = names[static_cast<int>(write)];
        const int w = static_cast<int>(write);
        // Both keys are present, so this row fixes the precedence: error wins and "m" must not
        // appear.
        QTest::addRow("%s: error text", name)
            << w << 400 << QByteArray(R"({"error": "Máximo 5 perfiles", "message": "m"})")
            << "Máximo 5 perfiles";
        QTest::addRow("%s: message text", name)
            << w << 404 << QByteArray(R"({"message": "No existe"})") << "No existe";
        QTest::addRow("%s: nothing to say", name) << w << 500 << QByteArray("{}") << fallback;
        // Status 200 alone is not success: the body has no profile for create or update, and its
        // success flag is false for delete.
        QTest::addRow("%s: 200 without a result", name)
            << w << 200 << QByteArray(R"({"success": false})") << fallback;
        // The body holds the success marks of all three writes, so the status is the only reason
        // left to refuse it.
        QTest::addRow("%s: 201 with a result", name)
            << w << 201 << QByteArray(R"({"profile": {}, "success": true, "deleted": true})")
            << fallback;
        // The cut-off JSON must surface as the same refusal with the default text, not as a parser
        // error.
        QTest::addRow("%s: undecodable", name) << w << 200 << QByteArray("{") << fallback;
    }
}

void TestApiProfiles::writesRaise() {
    QFETCH(int, write);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    // The lambda refers to status and body, which are declared before env and therefore outlive
    // it.
    env.server().setHandler(
        [&](const RecordedRequest &) { return ScriptedResponse::json(status, body); });
    const auto error = raisedBy(static_cast<Write>(write));
    QVERIFY(error);
    QCOMPARE(error->kind(), ApiError::Kind::Refused);
    QCOMPARE(error->message(), message);
}

void TestApiProfiles::unreachableServiceRaises_data() {
    QTest::addColumn<int>("write");
    QTest::addColumn<bool>("silent");
    // These are the numbers of the Write enumerators, so a new one must be added here too. Two
    // rows each make six.
    for (const int w : {0, 1, 2}) {
        QTest::addRow("write %d, connection closed", w) << w << false;
        QTest::addRow("write %d, no answer in time", w) << w << true;
    }
}

void TestApiProfiles::unreachableServiceRaises() {
    QFETCH(int, write);
    QFETCH(bool, silent);
    // A silent row can end only by running out of time, so a short limit keeps the three of them
    // quick.
    ApiTestEnvironment env(200ms);
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    env.server().setHandler([&](const RecordedRequest &) {
        return silent ? ScriptedResponse::neverAnswer() : ScriptedResponse::closeConnection();
    });
    const auto error = raisedBy(static_cast<Write>(write));
    QVERIFY(error);
    QCOMPARE(error->kind(), ApiError::Kind::Network);
    // The wording is not fixed here, unlike in writesRaise; it only has to be there.
    QVERIFY(!error->message().isEmpty());
}

void TestApiProfiles::history() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    env.server().setHandler([](const RecordedRequest &request) {
        if (request.method == "GET")
            return ScriptedResponse::json(200, R"({"history": [
                {"mediaId": "m1", "positionMillis": 9000.7, "durationMillis": 60000, "updatedAt": "2024-01-01T00:00:00Z"},
                {"mediaId": "m2", "positionMillis": Infinity}]})");
        if (request.method == "DELETE")
            return ScriptedResponse::json(204, {});
        return ScriptedResponse::json(200, "{}");
    });
    ApiService *api = ApiService::instance();
    const QList<WatchHistoryItem> items = waitForTask(api->getProfileHistory("p1"));
    QCOMPARE(items.size(), 2);
    // The fraction is dropped, not rounded: 9000.7 gives 9000, not 9001.
    QCOMPARE(items[0].positionMillis, 9000);
    // Infinity is rewritten to 999999 before reading.
    QCOMPARE(items[1].positionMillis, 999999);
    // Sends back the entry just read; an empty object with status 200 is enough for success.
    QVERIFY(waitForTask(api->saveProfileHistory("p1", items[0])));
    // 204 is not 200.
    QVERIFY(!waitForTask(api->clearProfileHistory("p1")));
}

void TestApiProfiles::historyWithAnUnreadableEntryFails() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(
            200, R"({"history": [{"mediaId": "m1"}, {"positionMillis": "10"}]})");
    });
    // The first entry is readable, yet the result is empty and not one item long: a single bad
    // entry discards the whole list.
    QVERIFY(waitForTask(ApiService::instance()->getProfileHistory("p1")).isEmpty());
}

void TestApiProfiles::watchlist() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"watchlist": [{"_id": "m1", "poster": "rel.jpg",
            "calidades": {"HD": {"partes": ["a"]}}, "seasons": [{"id": "s"}]}]})");
    });
    const QList<MediaItem> items = waitForTask(ApiService::instance()->getProfileWatchlist("p1"));
    QCOMPARE(items.size(), 1);
    // As stored: not resolved against the base address.
    QCOMPARE(items[0].imageUrl, std::optional<QString>("rel.jpg"));
    // The parts come from calidades, then the quality name, then partes, so "HD" leads to the
    // single part "a".
    QCOMPARE(items[0].qualityParts("HD"), QStringList{"a"});
    QCOMPARE(items[0].seasons->size(), 1);
}

void TestApiProfiles::emptyIdentifiersSendNothing() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    ApiService *api = ApiService::instance();
    // No handler is installed, since no request should arrive. Reads give an empty list and writes
    // give false.
    QVERIFY(waitForTask(api->getProfileHistory("")).isEmpty());
    QVERIFY(!waitForTask(api->saveProfileHistory("", WatchHistoryItem())));
    QVERIFY(!waitForTask(api->removeFromProfileHistory("p1", "")));
    QVERIFY(!waitForTask(api->removeFromProfileHistory("", "k")));
    QVERIFY(!waitForTask(api->clearProfileHistory("")));
    QVERIFY(waitForTask(api->getProfileWatchlist("")).isEmpty());
    QVERIFY(!waitForTask(api->addToProfileWatchlist("", MediaItem())));
    QVERIFY(!waitForTask(api->removeFromProfileWatchlist("p1", "")));
    // The results above would look the same after a failed request; only this count shows that
    // nothing was sent.
    QCOMPARE(env.server().requestCount(), 0);
}

// Supplies a main with a QCoreApplication and no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestApiProfiles)
#include "tst_api_profiles.moc"
