// Sign-in paths store the token only after a positive answer; the result maps carry the
// service's message or the Spanish defaults; devices are read tolerantly.
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "TaskWaiting.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace zentu;
using namespace zentu::test;

namespace {

// Spells "no token stored" as std::optional<QString>, the type env.token() is compared with, so it
// can stand alone as an expected value as well as in the conditional expressions below.
std::optional<QString> none() {
    return std::nullopt;
}

} // namespace

// Each test builds its own ApiTestEnvironment, scripts the server, drives the shared ApiService
// instance and then checks three things where they matter: the returned value, the stored token
// and the request that reached the server. A slot ending in _data feeds rows to the slot of the
// same name, which Qt Test runs once per row. The fetched values are declared before the
// environment because the handlers capture them by reference and must not outlive them.
class TestApiAccount : public QObject {
    Q_OBJECT

private slots:
    void validateToken_data();
    void validateToken();
    void sessionChecks_data();
    void sessionChecks();
    void savedTokenIsSentByTheNextCall();
    void currentUserKeepsARefusedToken();
    void linkDevice_data();
    void linkDevice();
    void revokeDevice_data();
    void revokeDevice();
    void devices();
};

// A row signs in only when the status is 200, "authenticated" is the boolean true and "user" is
// present. Each refused row breaks one of these and leaves the others intact, so a failure points
// at a single rule.
void TestApiAccount::validateToken_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("accepted") << 200
                              << QByteArray(
                                     R"({"authenticated": true, "user": {"first_name": "Ana"}})")
                              << true;
    // The text "true" must not be taken for the boolean, even though a usable user object is
    // there.
    QTest::newRow("authenticated as text")
        << 200 << QByteArray(R"({"authenticated": "true", "user": {}})") << false;
    QTest::newRow("no user") << 200 << QByteArray(R"({"authenticated": true})") << false;
    // The body would sign in with status 200, so the status alone has to cause the refusal.
    QTest::newRow("401") << 401 << QByteArray(R"({"authenticated": true, "user": {}})") << false;
    // NaN is not legal JSON. The user object comes after it, so the reader has to get past the bad
    // number and still deliver the rest of the object.
    QTest::newRow("NaN read leniently")
        << 200 << QByteArray(R"({"authenticated": true, "score": NaN, "user": {}})") << true;
}

void TestApiAccount::validateToken() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, signedIn);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.server().setHandler(
        [&](const RecordedRequest &) { return ScriptedResponse::json(status, body); });
    // Pasted tokens often carry stray blanks or a line end. "  pasted-token \n" must be trimmed
    // once, before use, because the checks below expect the same clean text both in the request
    // and in the store.
    const auto user = waitForTask(ApiService::instance()->validateToken("  pasted-token \n"));
    QCOMPARE(user.has_value(), signedIn);
    // No token is set beforehand, so an absent token after a refusal shows that the candidate was
    // not stored.
    QCOMPARE(env.token(), signedIn ? std::optional<QString>("pasted-token") : none());
    QCOMPARE(env.server().lastRequest().body, QByteArray(R"({"token":"pasted-token"})"));
    // The candidate travels in the body only. A token that is still being checked must not already
    // act as the credential of its own request.
    QVERIFY(!env.server().lastRequest().hasHeader("Authorization"));
}

void TestApiAccount::sessionChecks_data() {
    QTest::addColumn<bool>("qr");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("signedIn");
    // Runs the same four bodies through both sign-in paths, giving eight rows, so the QR check and
    // the activation code check keep identical acceptance rules.
    for (const bool qr : {false, true}) {
        const char *kind = qr ? "qr" : "code";
        QTest::addRow("%s: authenticated", kind)
            << qr
            << QByteArray(
                   R"({"status": "authenticated", "token": "t-new", "user": {"first_name": "Eva"}})")
            << true;
        QTest::addRow("%s: pending", kind) << qr << QByteArray(R"({"status": "pending"})") << false;
        // A token without a user is not a sign-in, and the token that did arrive must not be
        // stored either.
        QTest::addRow("%s: no user", kind)
            << qr << QByteArray(R"({"status": "authenticated", "token": "t-new"})") << false;
        // The number 5 must not be converted to the text "5". The empty user object is no
        // obstacle, since savedTokenIsSentByTheNextCall() signs in with one.
        QTest::addRow("%s: token not text", kind)
            << qr << QByteArray(R"({"status": "authenticated", "token": 5, "user": {}})") << false;
    }
}

void TestApiAccount::sessionChecks() {
    QFETCH(bool, qr);
    QFETCH(QByteArray, body);
    QFETCH(bool, signedIn);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.server().setHandler(
        [&](const RecordedRequest &) { return ScriptedResponse::json(200, body); });
    ApiService *api = ApiService::instance();
    // Only the chosen branch of the conditional is evaluated, so one row makes one call. Both
    // operations return the same optional user type, which lets the checks below serve both.
    const auto user = qr ? waitForTask(api->checkTelegramQrSession("s1"))
                         : waitForTask(api->checkActivationCode("ZEN-1"));
    QCOMPARE(user.has_value(), signedIn);
    if (signedIn)
        QCOMPARE(user->firstName, QStringLiteral("Eva"));
    QCOMPARE(env.token(), signedIn ? std::optional<QString>("t-new") : none());
}

// Follows one token through its life: stored by a sign-in, sent by the next call, then cleared,
// after which calls that need it stay local.
void TestApiAccount::savedTokenIsSentByTheNextCall() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    // Answers by path: the QR check hands out the token "fresh", and other requests get a
    // signed-in user.
    env.server().setHandler([](const RecordedRequest &request) {
        if (request.path == "/api/auth/qr/check")
            return ScriptedResponse::json(
                200, R"({"status": "authenticated", "token": "fresh", "user": {}})");
        return ScriptedResponse::json(200,
                                      R"({"authenticated": true, "user": {"username": "eva"}})");
    });
    ApiService *api = ApiService::instance();
    QVERIFY(waitForTask(api->checkTelegramQrSession("s")));
    const auto user = waitForTask(api->getCurrentUser());
    QVERIFY(user);
    QCOMPARE(user->username, QStringLiteral("eva"));
    // The test never sets a token itself, so "fresh" can only have come from the QR answer through
    // the store.
    QCOMPARE(env.server().lastRequest().header("Authorization"), QByteArray("Bearer fresh"));

    // The clearing has to finish before the store is read again. The second getCurrentUser() then
    // finds no token and sends nothing, so the count stays at two: one QR check and one user
    // query.
    QCoro::waitFor(api->clearToken());
    QCOMPARE(waitForTask(api->getSavedToken()), none());
    QVERIFY(!waitForTask(api->getCurrentUser()));
    QCOMPARE(env.server().requestCount(), 2);
}

// A 200 answer with "authenticated": false yields no user but leaves "old" in the store. A refusal
// during a routine user query does not sign the viewer out; clearToken() does that.
void TestApiAccount::currentUserKeepsARefusedToken() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("old"));
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"authenticated": false, "user": {}})");
    });
    QVERIFY(!waitForTask(ApiService::instance()->getCurrentUser()));
    QCOMPARE(env.token(), std::optional<QString>("old"));
}

// The columns hold the code as typed, the code expected on the wire, the scripted answer and the
// complete result map. The caller's device name is fixed to "Mi tele" in linkDevice(), which is
// why that name appears in one expected row.
void TestApiAccount::linkDevice_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("sentCode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QVariantMap>("result");

    const QString ok =
        QStringLiteral("¡Dispositivo vinculado exitosamente! La sesión se inició en tu pantalla.");
    const QString invalid =
        QStringLiteral("Código inválido o expirado. Revisa la pantalla del dispositivo.");
    // " ab12 " is trimmed, upper-cased and given the prefix, which makes "ZEN-AB12". The device
    // name from the service wins over the caller's.
    QTest::newRow("lower case without prefix")
        << " ab12 " << QByteArray("ZEN-AB12") << 200
        << QByteArray(R"({"success": true, "device_name": "TV Sala"})")
        << QVariantMap{
               {"success", true}, {"message", ok}, {"device_name", QStringLiteral("TV Sala")}};
    QTest::newRow("prefix kept, name from caller")
        << "ZEN-CD34" << QByteArray("ZEN-CD34") << 200 << QByteArray(R"({"success": true})")
        << QVariantMap{
               {"success", true}, {"message", ok}, {"device_name", QStringLiteral("Mi tele")}};
    // Upper-casing has to come before the prefix test: "zen-ef56" becomes "ZEN-EF56", where the
    // opposite order would give "ZEN-ZEN-EF56". A refusal carries no device_name key.
    QTest::newRow("lower-case prefix upper-cased, not doubled")
        << "zen-ef56" << QByteArray("ZEN-EF56") << 200 << QByteArray(R"({"success": false})")
        << QVariantMap{{"success", false}, {"message", invalid}};
    QTest::newRow("400 with an error")
        << "x" << QByteArray("ZEN-X") << 400 << QByteArray(R"({"error": "Código caducado"})")
        << QVariantMap{{"success", false}, {"message", QStringLiteral("Código caducado")}};
    // When both texts arrive, "message" wins here. revokeDevice() has the opposite order, so the
    // two cannot share one helper without a parameter.
    QTest::newRow("message before error")
        << "x" << QByteArray("ZEN-X") << 403 << QByteArray(R"({"error": "E", "message": "M"})")
        << QVariantMap{{"success", false}, {"message", QStringLiteral("M")}};
    // The success flag counts only together with status 200, so even a positive body is refused
    // under 201.
    QTest::newRow("201 with success is a refusal")
        << "x" << QByteArray("ZEN-X") << 201 << QByteArray(R"({"success": true})")
        << QVariantMap{{"success", false}, {"message", invalid}};
}

void TestApiAccount::linkDevice() {
    QFETCH(QString, code);
    QFETCH(QByteArray, sentCode);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QVariantMap, result);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    env.server().setHandler(
        [&](const RecordedRequest &) { return ScriptedResponse::json(status, body); });
    // Compares whole maps, so a missing key or an extra one fails the row just as a wrong text
    // does.
    QCOMPARE(waitForTask(ApiService::instance()->linkDeviceWithCode(code, "Mi tele", "tv")),
             result);
    // Only the start of the body is fixed: "code" must be the first key and hold the normalised
    // text. The device name and type that follow are not checked.
    const QByteArray expectedStart = "{\"code\":\"" + sentCode + '"';
    QVERIFY(env.server().lastRequest().body.startsWith(expectedStart));
}

void TestApiAccount::revokeDevice_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QVariantMap>("result");
    QTest::newRow("done, default message")
        << 200 << QByteArray(R"({"success": true})")
        << QVariantMap{{"success", true},
                       {"message", QStringLiteral("Sesión remota cerrada exitosamente")}};
    QTest::newRow("done, service message")
        << 200 << QByteArray(R"({"success": true, "message": "Listo"})")
        << QVariantMap{{"success", true}, {"message", QStringLiteral("Listo")}};
    // On a refusal "error" is preferred to "message", the reverse of linkDevice().
    QTest::newRow("403: error before message")
        << 403 << QByteArray(R"({"error": "E", "message": "M"})")
        << QVariantMap{{"success", false}, {"message", QStringLiteral("E")}};
    QTest::newRow("refused without text")
        << 500 << QByteArray("{}")
        << QVariantMap{{"success", false},
                       {"message", QStringLiteral("No se pudo cerrar la sesión del dispositivo")}};
}

// Checks the scripted answer first, then swaps the handler and repeats the call with a dropped
// connection, so the second half runs once for every row.
void TestApiAccount::revokeDevice() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QVariantMap, result);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    env.server().setHandler(
        [&](const RecordedRequest &) { return ScriptedResponse::json(status, body); });
    QCOMPARE(waitForTask(ApiService::instance()->revokeDevice("d1")), result);

    // Without an answer the map says why, after the fixed prefix.
    env.server().setHandler(
        [](const RecordedRequest &) { return ScriptedResponse::closeConnection(); });
    const QVariantMap failed = waitForTask(ApiService::instance()->revokeDevice("d1"));
    QCOMPARE(failed.value("success"), QVariant(false));
    // Only the prefix is compared, because the text after it depends on the network error.
    QVERIFY(failed.value("message").toString().startsWith("Error de conexión: "));
}

void TestApiAccount::devices() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(QStringLiteral("tok"));
    // One instant in three notations: seconds, milliseconds and ISO text with a UTC mark.
    // 1700000000 s, 1700000000000 ms and 2023-11-14T22:13:20Z must give equal times. The second
    // device has no name and gets the default one.
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"devices": [
            {"device_id": "a", "device_type": "Mobile", "last_active": 1700000000, "is_current": true},
            {"device_id": "b", "last_active": 1700000000000},
            {"device_id": "c", "last_active": "2023-11-14T22:13:20Z"}]})");
    });
    const QList<UserDevice> devices = waitForTask(ApiService::instance()->getDevices());
    QCOMPARE(devices.size(), 3);
    QCOMPARE(devices[0].deviceType, QStringLiteral("mobile"));
    QVERIFY(devices[0].isCurrent);
    QCOMPARE(devices[1].deviceName, QStringLiteral("Dispositivo ZENTU"));
    QCOMPARE(devices[0].lastActive, devices[1].lastActive);
    QCOMPARE(devices[2].lastActive, devices[1].lastActive);
    // QDateTime equality compares instants and ignores the time zone form, so the conversion from
    // UTC to local time needs a check of its own.
    QCOMPARE(devices[2].lastActive.timeSpec(), Qt::LocalTime);
}

// Runs on QCoreApplication, which supplies the event loop that network replies need without
// requiring a display. The .moc include that follows is necessary because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestApiAccount)
#include "tst_api_account.moc"
