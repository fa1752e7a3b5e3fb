// Every operation gives its failure result, and nothing escapes, whatever the service does:
// other statuses, broken bytes, wrong shapes, silence, trickles, endless or huge bodies,
// dropped connections and redirects elsewhere.
#include "ApiError.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "CoroutineWaiting.h"
#include "HttpTransport.h"
#include "TaskWaiting.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <functional>

using namespace zentu;
using namespace zentu::test;
using namespace std::chrono_literals;

namespace {

// Profile writes raise instead of returning: that is their failure result.
template <typename T>
bool raises(QCoro::Task<T> task) {
    // A QCoro task can only be moved, so ownership passes to the waiting helper. An error with an
    // empty message does not count, because the caller would have nothing to show.
    const auto error = waitForError<ApiError>(std::move(task));
    return error && !error->message().isEmpty();
}

// A failed operation with a result map needs both parts: the flag set to false and a text for the
// viewer.
bool failedMap(const QVariantMap &result) {
    return result.value("success") == false && !result.value("message").toString().isEmpty();
}

// One row of the table that failureResult() crosses with the faults. The body has to be one the
// operation would accept, otherwise a status fault such as 500 could pass because of the body and
// prove nothing about the status.
struct Operation {
    // Used with %s to label the test rows.
    const char *name;
    // Only the status counts for it; the body is never read.
    bool statusOnly;
    // The body that operation would accept with status 200.
    QByteArray goodBody;
    // Runs it and says whether it gave its failure result.
    std::function<bool(ApiService *)> failed;
};

// Shared by the two operations that read a user; kSession likewise serves both session checks.
const QByteArray kUser = R"({"authenticated": true, "user": {"first_name": "Ana"}})";
const QByteArray kSession = R"({"status": "authenticated", "token": "new", "user": {}})";

// The list is built once and returned by reference, so an index stored by failureResult_data()
// still names the same operation in failureResult(). A new operation is covered against the faults
// by adding one entry here.
const QList<Operation> &operations() {
    static const QList<Operation> all = {
        {"search", false, R"({"results": [{}]})",
         [](ApiService *a) { return waitForTask(a->search("x")).isEmpty(); }},
        {"getContents", false, R"({"items": [{}]})",
         [](ApiService *a) { return waitForTask(a->getContents("movie", 3, false)).isEmpty(); }},
        {"getGenres", false, R"({"genres": ["A"]})",
         [](ApiService *a) { return waitForTask(a->getGenres()) == ApiService::builtInGenres(); }},
        {"getTop10Items", false, "[{}]",
         [](ApiService *a) { return waitForTask(a->getTop10Items(false)).isEmpty(); }},
        {"getHeroItems", false, "[{}]",
         [](ApiService *a) { return waitForTask(a->getHeroItems(false)).isEmpty(); }},
        {"getDetail", false, "{}", [](ApiService *a) { return !waitForTask(a->getDetail("m1")); }},
        {"getEpisodes", false, R"({"episodes": [{}]})",
         [](ApiService *a) { return waitForTask(a->getEpisodes("m1")).isEmpty(); }},
        {"resolveStream", false, R"({"stream_url": "/s.mp4"})",
         [](ApiService *a) {
             // Compares with the complete failed resolution, so the message for the viewer is
             // fixed as well as the failure itself.
             return waitForTask(a->resolveStream("https://example.invalid/v")) ==
                    StreamResolution::failed(
                        "No se pudo resolver el enlace de streaming de ZENTU.");
         }},
        {"validateToken", false, kUser,
         [](ApiService *a) { return !waitForTask(a->validateToken("t")); }},
        {"getCurrentUser", false, kUser,
         [](ApiService *a) { return !waitForTask(a->getCurrentUser()); }},
        {"generateActivationCode", false, R"({"code": "ZEN-1"})",
         [](ApiService *a) { return !waitForTask(a->generateActivationCode()); }},
        {"checkActivationCode", false, kSession,
         [](ApiService *a) { return !waitForTask(a->checkActivationCode("c")); }},
        {"linkDeviceWithCode", false, R"({"success": true})",
         [](ApiService *a) {
             return failedMap(waitForTask(a->linkDeviceWithCode("c", "n", "tv")));
         }},
        {"generateTelegramQrSession", false, R"({"session_id": "s"})",
         [](ApiService *a) { return !waitForTask(a->generateTelegramQrSession()); }},
        {"checkTelegramQrSession", false, kSession,
         [](ApiService *a) { return !waitForTask(a->checkTelegramQrSession("s")); }},
        {"getDevices", false, R"({"devices": [{}]})",
         [](ApiService *a) { return waitForTask(a->getDevices()).isEmpty(); }},
        {"revokeDevice", false, R"({"success": true})",
         [](ApiService *a) { return failedMap(waitForTask(a->revokeDevice("d"))); }},
        {"syncCurrentDeviceInfo", true, "{}",
         [](ApiService *a) {
             // This call returns nothing, so its failure result is simply to finish without an
             // error escaping. That a request was really sent is checked by failureResult().
             QCoro::waitFor(a->syncCurrentDeviceInfo());
             return true;
         }},
        {"getProfiles", false, R"({"profiles": [{}]})",
         [](ApiService *a) { return waitForTask(a->getProfiles()).isEmpty(); }},
        {"createProfile", false, R"({"profile": {}})",
         [](ApiService *a) { return raises(a->createProfile("a", false, "n")); }},
        {"updateProfile", false, R"({"profile": {}})",
         [](ApiService *a) { return raises(a->updateProfile("p", "a", false, "n")); }},
        {"deleteProfile", false, R"({"success": true})",
         [](ApiService *a) { return raises(a->deleteProfile("p")); }},
        {"getProfileHistory", false, R"({"history": [{}]})",
         [](ApiService *a) { return waitForTask(a->getProfileHistory("p")).isEmpty(); }},
        {"saveProfileHistory", true, "{}",
         [](ApiService *a) {
             return !waitForTask(a->saveProfileHistory("p", WatchHistoryItem()));
         }},
        {"removeFromProfileHistory", true, "{}",
         [](ApiService *a) { return !waitForTask(a->removeFromProfileHistory("p", "k")); }},
        {"clearProfileHistory", true, "{}",
         [](ApiService *a) { return !waitForTask(a->clearProfileHistory("p")); }},
        {"getProfileWatchlist", false, R"({"watchlist": [{}]})",
         [](ApiService *a) { return waitForTask(a->getProfileWatchlist("p")).isEmpty(); }},
        {"addToProfileWatchlist", true, "{}",
         [](ApiService *a) { return !waitForTask(a->addToProfileWatchlist("p", MediaItem())); }},
        {"removeFromProfileWatchlist", true, "{}",
         [](ApiService *a) { return !waitForTask(a->removeFromProfileWatchlist("p", "m")); }},
    };
    return all;
}

enum class Fault {
    Status201,
    Status204,
    Status401,
    Status403,
    Status500,
    InvalidUtf8,
    Undecodable,
    WrongShape,
    TooDeep,
    ConnectionClosed,
    NeverAnswers,
    Trickles,
    EndlessBody,
    HugeBody,
};

// Each fault starts from the accepted body where it can, so that the fault is the only thing wrong
// with the answer.
ScriptedResponse responseFor(Fault fault, const QByteArray &goodBody) {
    switch (fault) {
    case Fault::Status201:
        // 201 and 204 are success codes in HTTP, yet the operations must treat them as failures,
        // including those that look at nothing but the status.
        return ScriptedResponse::json(201, goodBody);
    case Fault::Status204:
        return ScriptedResponse::json(204, {});
    case Fault::Status401:
        return ScriptedResponse::json(401, goodBody);
    case Fault::Status403:
        return ScriptedResponse::json(403, goodBody);
    case Fault::Status500:
        return ScriptedResponse::json(500, goodBody);
    case Fault::InvalidUtf8: {
        // Well-formed JSON apart from one byte that is not UTF-8.
        QByteArray body = goodBody;
        // The bad byte must leave the JSON structure intact. An empty object is replaced whole:
        // {"results": [{}]} becomes {"results": [{"x": "\xff"}]}. Inserting a member and a comma
        // into "{}" would leave a trailing comma and test broken syntax instead. Bodies without an
        // empty object take the other branch, where {"genres": ["A"]} becomes {"x": "\xff",
        // "genres": ["A"]}. The byte 0xFF does not occur in UTF-8.
        if (body.contains("{}"))
            body.replace(body.indexOf("{}"), 2, "{\"x\": \"\xff\"}");
        else
            body.replace(body.indexOf('{'), 1, "{\"x\": \"\xff\", ");
        return ScriptedResponse::json(200, body);
    }
    case Fault::Undecodable:
        // Cuts off the last closing bracket, so "[{}]" becomes "[{}" and cannot be parsed.
        return ScriptedResponse::json(200, goodBody.chopped(1));
    case Fault::WrongShape:
        // Fits neither kind of reader: it is not an object, and as a list it holds a number where
        // an object is expected.
        return ScriptedResponse::json(200, "[1]");
    case Fault::TooDeep:
        // The brackets balance, so this is well-formed JSON that is refused without relying on a
        // syntax error.
        return ScriptedResponse::json(200, QByteArray(200, '[') + QByteArray(200, ']'));
    case Fault::ConnectionClosed:
        return ScriptedResponse::closeConnection();
    case Fault::NeverAnswers:
        return ScriptedResponse::neverAnswer();
    case Fault::Trickles:
        // Trailing blanks are legal after JSON, so a client that waited for the end would accept
        // this body. Only the time limit can make the call fail, and the steady arrival of bytes
        // must not keep extending it.
        return ScriptedResponse::trickle(200, goodBody + QByteArray(200, ' '), 20);
    case Fault::EndlessBody:
        return ScriptedResponse::endless(5);
    case Fault::HugeBody:
        // The declared length is one byte over the cap while only the small accepted body follows,
        // so the header is what gives the excess away.
        return ScriptedResponse::raw(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
            QByteArray::number(HttpTransport::kMaxBodyBytes + 1) + "\r\n\r\n" + goodBody);
    }
    // Reached only for a value outside the enum. With no default label in the switch, compilers
    // can still warn when a new fault has no case.
    return {};
}

} // namespace

// Most of the work is done by failureResult(), which crosses every operation with the faults. The
// other tests cover what a table cannot express: calls that overlap, limits that differ, redirects
// between two servers and requests that must not be sent at all.
class TestApiFailures : public QObject {
    Q_OBJECT

private slots:
    void failureResult_data();
    void failureResult();
    void bodyOverTheCapIsAbandoned();
    void slowButCompleteAnswerWithinTheLimitIsRead();
    void oneHangingCallDoesNotDelayAnother();
    void deviceReportHasItsOwnShortLimit();
    void redirectsStayOnTheSameOrigin();
    void dotIdentifiersAreNotSent();
    void withoutTokenNothingIsSent_data();
    void withoutTokenNothingIsSent();
};

// Builds the cross product of operations and faults. An operation that reads its body gets 14
// rows; a status-only one gets 10, without the four body faults.
void TestApiFailures::failureResult_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("fault");
    const QList<QPair<const char *, Fault>> faults = {
        {"201", Fault::Status201},
        {"204", Fault::Status204},
        {"401", Fault::Status401},
        {"403", Fault::Status403},
        {"500", Fault::Status500},
        {"invalid UTF-8", Fault::InvalidUtf8},
        {"undecodable", Fault::Undecodable},
        {"wrong shape", Fault::WrongShape},
        {"nested too deep", Fault::TooDeep},
        {"connection closed", Fault::ConnectionClosed},
        {"never answers", Fault::NeverAnswers},
        {"trickles past the limit", Fault::Trickles},
        {"endless body", Fault::EndlessBody},
        {"declared body over the cap", Fault::HugeBody},
    };
    const QList<Fault> bodyFaults = {Fault::InvalidUtf8, Fault::Undecodable, Fault::WrongShape,
                                     Fault::TooDeep};
    for (int i = 0; i < operations().size(); ++i) {
        for (const auto &[label, fault] : faults) {
            // These four faults come with status 200, which a status-only operation rightly takes
            // as success.
            if (operations()[i].statusOnly && bodyFaults.contains(fault))
                continue;
            // The row holds two plain integers because a test column needs a type known to Qt's
            // meta-type system; failureResult() turns them back into the operation and the fault.
            QTest::addRow("%s, %s", operations()[i].name, label) << i << static_cast<int>(fault);
        }
    }
}

void TestApiFailures::failureResult() {
    QFETCH(int, operation);
    QFETCH(int, fault);
    const Operation &op = operations()[operation];
    // Only the faults that are about time get a short limit (still long enough for a busy
    // machine to connect and send, far shorter than those faults last); the others get a
    // generous one, so they cannot pass merely by timing out.
    const auto kind = static_cast<Fault>(fault);
    const bool aboutTime =
        kind == Fault::NeverAnswers || kind == Fault::Trickles || kind == Fault::EndlessBody;
    ApiTestEnvironment env(aboutTime ? 400ms : 5s);
    QVERIFY(env.isReady());
    // Without a token many operations fail before sending anything, and the fault would never be
    // exercised.
    env.setToken(QStringLiteral("tok"));
    const ScriptedResponse response = responseFor(static_cast<Fault>(fault), op.goodBody);
    // The response is captured by value and given to every request, so a resent request meets the
    // same fault.
    env.server().setHandler([response](const RecordedRequest &) { return response; });

    QVERIFY(op.failed(ApiService::instance()));
    // Guards against a failure that was decided locally. At least one is asked for instead of
    // exactly one, because Qt may resend a request when a connection closes.
    QVERIFY(env.server().requestCount() >= 1);
    // A refused or failed call never clears the stored token.
    QCOMPARE(env.token().value_or("<none>"), QStringLiteral("tok"));
}

void TestApiFailures::bodyOverTheCapIsAbandoned() {
    ApiTestEnvironment env(10s);
    QVERIFY(env.isReady());
    // No declared length: the cap has to be noticed while the body grows.
    const QByteArray chunk(HttpTransport::kMaxBodyBytes + 1024, ' ');
    env.server().setHandler([&chunk](const RecordedRequest &) {
        // The chunk header gives the size in hexadecimal and has to count the two bytes of "[]" as
        // well as the blanks, hence the + 2. A wrong size would break the transfer framing before
        // the cap matters.
        return ScriptedResponse::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                     QByteArray::number(chunk.size() + 2, 16) + "\r\n[]" + chunk +
                                     "\r\n0\r\n\r\n");
    });
    QVERIFY(QCoro::waitFor(ApiService::instance()->getTop10Items(false)).isEmpty());
}

// The counterpart of the "trickles past the limit" rows: slow delivery is no failure in itself as
// long as the answer is complete in time. The genre "Lento" is not the fallback list, so it proves
// that the body was read.
void TestApiFailures::slowButCompleteAnswerWithinTheLimitIsRead() {
    ApiTestEnvironment env(10s);
    QVERIFY(env.isReady());
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::trickle(200, R"({"genres": ["Lento"]})", 1);
    });
    QCOMPARE(QCoro::waitFor(ApiService::instance()->getGenres()), QStringList{"Lento"});
}

// Only the hero request hangs, so both calls are open together and any waiting of one for the
// other would show.
void TestApiFailures::oneHangingCallDoesNotDelayAnother() {
    ApiTestEnvironment env(2s);
    QVERIFY(env.isReady());
    env.server().setHandler([](const RecordedRequest &request) {
        if (request.path == "/api/hero")
            return ScriptedResponse::neverAnswer();
        return ScriptedResponse::json(200, R"([{"title": "Rápido"}])");
    });
    ApiService *api = ApiService::instance();
    // A QCoro task starts running when the function is called, so this request is under way before
    // the next one begins, without being awaited.
    auto hanging = api->getHeroItems(false);
    const QList<MediaItem> fast = QCoro::waitFor(api->getTop10Items(false));
    QCOMPARE(fast.size(), 1);
    // Still pending after the fast answer, which shows that the fast call did not wait for it.
    // Awaiting it below lets it reach its own limit and give the usual empty list.
    QVERIFY(!hanging.isReady());
    QVERIFY(QCoro::waitFor(std::move(hanging)).isEmpty());
}

// The ordinary limit is 60 s and the report limit 200 ms. Both requests meet a silent server, and
// the one still pending at the end shows which limit applied to which call.
void TestApiFailures::deviceReportHasItsOwnShortLimit() {
    ApiTestEnvironment env(60s);
    QVERIFY(env.isReady());
    env.setDeviceReportTimeout(200ms);
    env.setToken(QStringLiteral("tok"));
    env.server().setHandler(
        [](const RecordedRequest &) { return ScriptedResponse::neverAnswer(); });
    ApiService *api = ApiService::instance();
    auto ordinary = api->getProfiles();
    QCoro::waitFor(api->syncCurrentDeviceInfo());
    // The report gave up long before an ordinary request would.
    QVERIFY(!ordinary.isReady());
    env.setRequestTimeout(100ms);
    env.server().reset();
}

// Three cases in one environment: a redirect within the origin, one to another server, and a loop.
// The second server listens on its own port, which already makes it a different origin although
// the host is the same.
void TestApiFailures::redirectsStayOnTheSameOrigin() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    ScriptedHttpServer elsewhere;
    QVERIFY(elsewhere.start());
    elsewhere.setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"genres": ["Robado"]})");
    });
    const QByteArray away = elsewhere.baseUrl().toUtf8() + "/api/genres";
    // Gives getProfiles() a token to send, so the test covers a request that carries a credential.
    env.setToken(QStringLiteral("secret-token"));
    // Genres are redirected once within the server by a relative Location and then answered.
    // Requests for other paths are sent to the second server.
    env.server().setHandler([away](const RecordedRequest &request) {
        if (request.path == "/api/genres")
            return ScriptedResponse::json(302, {}).withHeader("Location", "/api/genres-moved");
        if (request.path == "/api/genres-moved")
            return ScriptedResponse::json(200, R"({"genres": ["Movido"]})");
        return ScriptedResponse::json(302, {}).withHeader("Location", away);
    });
    ApiService *api = ApiService::instance();
    // Same origin: followed.
    QCOMPARE(QCoro::waitFor(api->getGenres()), QStringList{"Movido"});
    // Another origin: not followed at all, so neither the client key nor the token leaks.
    QVERIFY(QCoro::waitFor(api->getProfiles()).isEmpty());
    QVERIFY(QCoro::waitFor(api->getHeroItems(false)).isEmpty());
    // Empty results could have other causes, so the count on the second server is the real proof
    // that the redirect was not followed.
    QCOMPARE(elsewhere.requestCount(), 0);

    // Endless same-origin redirects stop after a few hops. (Qt may resend a request
    // transparently when a kept-alive connection closes under it, so each hop may count twice.)
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(302, {}).withHeader("Location", "/api/genres");
    });
    // The server has already counted the earlier requests, so only the difference belongs to this
    // call.
    const int before = env.server().requestCount();
    QCOMPARE(QCoro::waitFor(api->getGenres()), ApiService::builtInGenres());
    const int hops = env.server().requestCount() - before;
    // The bound is the first request plus the allowed redirects, doubled for resends. With a cap
    // of 3, for example, it would be 2 * (1 + 3) = 8.
    QVERIFY2(hops <= 2 * (1 + HttpTransport::kMaxRedirects), QByteArray::number(hops).constData());
}

// A token is stored and the server would answer 200, so neither a missing token nor a refusal can
// explain the failures. The identifier alone has to stop each call before it is sent.
void TestApiFailures::dotIdentifiersAreNotSent() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    env.server().setHandler(
        [](const RecordedRequest &) { return ScriptedResponse::json(200, "{}"); });
    ApiService *api = ApiService::instance();
    // "/api/detail/.." would reach "/api"; "history/.." would clear the whole history.
    QVERIFY(!QCoro::waitFor(api->getDetail("..")));
    QVERIFY(QCoro::waitFor(api->getEpisodes(".")).isEmpty());
    QVERIFY(!QCoro::waitFor(api->removeFromProfileHistory("p1", "..")));
    QVERIFY(!QCoro::waitFor(api->removeFromProfileWatchlist("p1", ".")));
    QVERIFY(QCoro::waitFor(api->getProfileHistory("..")).isEmpty());
    // Profile writes report a bad identifier by raising, while the calls above return their
    // ordinary failure value.
    QVERIFY(raises(api->deleteProfile("..")));
    QCOMPARE(env.server().requestCount(), 0);
}

// Null stands for no stored token. QString("") is empty but not null, so the second row stores an
// empty text, which must count as no token as well.
void TestApiFailures::withoutTokenNothingIsSent_data() {
    QTest::addColumn<QString>("token"); // null: none stored
    QTest::newRow("none stored") << QString();
    QTest::newRow("empty text") << QString("");
}

// Goes through the operations that need a signed-in viewer. Each must recognise the missing token
// itself and return its failure value at once; the final count of zero covers all of them
// together.
void TestApiFailures::withoutTokenNothingIsSent() {
    QFETCH(QString, token);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(token.isNull() ? std::nullopt : std::optional(token));
    ApiService *api = ApiService::instance();
    QVERIFY(!QCoro::waitFor(api->getCurrentUser()));
    QCOMPARE(QCoro::waitFor(api->linkDeviceWithCode("c", "n", "t")),
             (QVariantMap{
                 {"success", false},
                 {"message", QStringLiteral("Debes iniciar sesión para vincular dispositivos")}}));
    QVERIFY(QCoro::waitFor(api->getDevices()).isEmpty());
    QCOMPARE(QCoro::waitFor(api->revokeDevice("d")),
             (QVariantMap{{"success", false}, {"message", QStringLiteral("Sesión no válida")}}));
    QCoro::waitFor(api->syncCurrentDeviceInfo());
    QVERIFY(QCoro::waitFor(api->getProfiles()).isEmpty());
    // Without a token the profile writes return an empty result and do not raise. They raise only
    // for a bad identifier or when the service fails, as the failure table shows.
    QVERIFY(!QCoro::waitFor(api->createProfile("a", false, "n")));
    QVERIFY(!QCoro::waitFor(api->updateProfile("p", "a", false, "n")));
    QVERIFY(!QCoro::waitFor(api->deleteProfile("p")));
    QVERIFY(QCoro::waitFor(api->getProfileHistory("p")).isEmpty());
    QVERIFY(!QCoro::waitFor(api->saveProfileHistory("p", WatchHistoryItem())));
    QVERIFY(!QCoro::waitFor(api->removeFromProfileHistory("p", "k")));
    QVERIFY(!QCoro::waitFor(api->clearProfileHistory("p")));
    QVERIFY(QCoro::waitFor(api->getProfileWatchlist("p")).isEmpty());
    QVERIFY(!QCoro::waitFor(api->addToProfileWatchlist("p", MediaItem())));
    QVERIFY(!QCoro::waitFor(api->removeFromProfileWatchlist("p", "m")));
    QCOMPARE(env.server().requestCount(), 0);
}

QTEST_GUILESS_MAIN(TestApiFailures)
#include "tst_api_failures.moc"
