// Sign-in by the three methods, the account check, devices and profiles.

#include "DevServerHttp.h"

#include <QRegularExpression>
#include <QTest>

using namespace zentu::test;
using Json = nlohmann::ordered_json;

// Runs the account tests against one server process started in initTestCase, so whatever a test
// changes stays for the tests after it. Qt Test calls the slots in declaration order, and each
// _data slot fills the rows for the slot of the same name. Tests that alter an account either work
// on a device they have just signed in or, as profileLimits does with the guest's profiles, count
// on finding its starting state.
class TestDevServerAccounts : public QObject {
    Q_OBJECT

    DevServerProcess m_server;
    // Held by pointer because the client copies the server's port when it is built, which has to
    // wait until the server has started.
    std::unique_ptr<DevServerHttp> m_http;
    // Bearer tokens of the two seeded accounts, filled once in initTestCase. They must stay valid
    // for the whole run, so tests revoke devices of their own and not these.
    std::string m_demo;
    std::string m_guest;

    // Signs a new device in through an activation code confirmed by the demo account.
    std::string signInNewDevice(const std::string &name, const std::string &type) {
        // The code can go into the query below unencoded: it consists of capital letters, digits
        // and a hyphen, as activationCodes checks. An empty result means that the confirmation was
        // refused or that the check carried no token.
        const std::string code = m_http->post("/api/auth/activate/code", {}).json()["code"];
        const Json confirm = {
            {"code", code}, {"token", m_demo}, {"device_name", name}, {"device_type", type}};
        if (m_http->post("/api/auth/activate/confirm", confirm.dump(), m_demo).status != 200)
            return {};
        return m_http->get("/api/auth/activate/check?code=" + code).json().value("token", "");
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        m_http = std::make_unique<DevServerHttp>(m_server);
        m_demo = m_server.demoToken().toStdString();
        m_guest = m_server.guestToken().toStdString();
        // The two accounts must differ, or the checks that the guest cannot touch the demo
        // account's device would prove nothing.
        QVERIFY(!m_demo.empty() && !m_guest.empty() && m_demo != m_guest);
    }

    void tokenSignIn_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("authenticated");
        // Data slots run after initTestCase, so the server's tokens are already available here.
        const QString demo = m_server.demoToken();
        QTest::newRow("demo token") << QString("{\"token\":\"%1\"}").arg(demo) << 200 << true;
        // Spaces around the token are ignored by the server: two before and one after still sign
        // in.
        QTest::newRow("padded token") << QString("{\"token\":\"  %1 \"}").arg(demo) << 200 << true;
        // The refusals fall into two groups: a token that is text but matches no account, the
        // empty one included, gives 401, while a body without a text token gives 400.
        QTest::newRow("unknown token") << "{\"token\":\"ztk_nope\"}" << 401 << false;
        QTest::newRow("empty token") << "{\"token\":\"\"}" << 401 << false;
        QTest::newRow("missing field") << "{}" << 400 << false;
        QTest::newRow("number") << "{\"token\":12}" << 400 << false;
    }

    void tokenSignIn() {
        QFETCH(QString, body);
        QFETCH(int, status);
        QFETCH(bool, authenticated);
        const auto reply = m_http->post("/api/auth/token", body.toStdString());
        QCOMPARE(reply.status, status);
        const auto json = reply.json();
        // The default of false lets an error answer leave the field out and still match the
        // refused rows.
        QCOMPARE(json.value("authenticated", false), authenticated);
        if (authenticated) {
            QCOMPARE(json["user"]["first_name"].get<std::string>(), std::string("Demo"));
            QCOMPARE(json["user"]["username"].get<std::string>(), std::string("zentu_demo"));
            const std::string photo = json["user"]["photo_url"];
            QVERIFY(photo.rfind(m_server.baseUrl().toStdString(), 0) == 0);
            // photo_url is absolute, whereas the client takes paths on its own host. Cutting off
            // the base URL, just checked to be its prefix, leaves the path to fetch.
            QCOMPARE(m_http->get(photo.substr(m_server.baseUrl().size())).status, 200);
        } else {
            QVERIFY(reply.isJsonError());
        }
    }

    void accountCheck_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("firstName");
        // The first names tell the accounts apart, so a token that resolved to the wrong account
        // would fail here even with status 200.
        QTest::newRow("demo") << m_server.demoToken() << 200 << "Demo";
        QTest::newRow("guest") << m_server.guestToken() << 200 << "Invitado";
        QTest::newRow("none") << "" << 401 << "";
        QTest::newRow("garbage") << "ztk_garbage" << 401 << "";
    }

    void accountCheck() {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QString, firstName);
        const auto reply = m_http->get("/api/auth/check", token.toStdString());
        QCOMPARE(reply.status, status);
        if (status == 200) {
            QCOMPARE(reply.json()["authenticated"].get<bool>(), true);
            QCOMPARE(QString::fromStdString(reply.json()["user"]["first_name"]), firstName);
        }
    }

    // Follows one session from pending to authenticated and past it. The status is polled again
    // after each step that must not confirm, so a premature sign-in shows up at the step that
    // caused it.
    void qrSessionSignsInExactlyOnce() {
        const auto session = m_http->post("/api/auth/qr/generate", {}).json();
        const std::string id = session["session_id"];
        const std::string link = session["qr_link"];
        const std::string base = m_server.baseUrl().toStdString();
        QCOMPARE(link, base + "/qr/" + id);
        // This is the polling address of the waiting device. It carries the client key but no
        // bearer token, since that device has no account yet.
        const std::string check = "/api/auth/qr/check?session_id=" + DevServerHttp::encode(id);

        QCOMPARE(m_http->get(check).json()["status"].get<std::string>(), std::string("pending"));
        // The person opens the QR link in a browser (no API headers at all): that alone
        // confirms nothing, and neither does a post without the page's form token.
        const std::string page = link.substr(base.size());
        const auto opened = m_http->send("GET", page, {}, {}, {}, false);
        QCOMPARE(opened.status, 200);
        // rfind with position 0 tests for a prefix, so a charset after "text/html" is accepted.
        QVERIFY(opened.header("Content-Type").rfind("text/html", 0) == 0);
        QCOMPARE(opened.header("X-Frame-Options"), std::string("DENY"));
        QVERIFY(!DevServerHttp::formToken(opened.body).empty());
        QCOMPARE(m_http->get(check).json()["status"].get<std::string>(), std::string("pending"));
        const httplib::Headers form = {{"Content-Type", "application/x-www-form-urlencoded"}};
        // An empty token stands for a form sent without having read the page. It is refused even
        // though the session exists and is pending.
        QCOMPARE(m_http->send("POST", page, "form_token=", {}, form, false).status, 403);
        // Here the token is a real one, taken from the opened page, but the session is unknown.
        // The answer is 403, unlike the 404 that a GET of the same path gets at the end of this
        // test.
        QCOMPARE(
            m_http
                ->send("POST", "/qr/unknown-session",
                       "form_token=" + DevServerHttp::encode(DevServerHttp::formToken(opened.body)),
                       {}, form, false)
                .status,
            403);
        QCOMPARE(m_http->get(check).json()["status"].get<std::string>(), std::string("pending"));
        // Its button posts the form with the token.
        QCOMPARE(m_http->confirmOnPage(page).status, 200);

        const auto signedIn = m_http->get(check).json();
        QCOMPARE(signedIn["status"].get<std::string>(), std::string("authenticated"));
        QCOMPARE(signedIn["user"]["first_name"].get<std::string>(), std::string("Demo"));
        const std::string token = signedIn["token"];
        QCOMPARE(m_http->get("/api/auth/check", token).status, 200);
        // The device gets a token of its own. Being handed the account's existing one would tie
        // the two sign-ins together.
        QVERIFY(token != m_demo);

        // The token is handed out once. The test leaves open how the server answers a later check,
        // with an error or with another status, as long as it does not report a sign-in and
        // carries no token.
        const auto again = m_http->get(check);
        QVERIFY(again.status != 200 || again.json()["status"] != "authenticated");
        QVERIFY(!again.json().contains("token"));
        QCOMPARE(m_http->send("GET", "/qr/unknown-session", {}, {}, {}, false).status, 404);
    }

    void activationCodes_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("linked device, lower case without prefix") << "api";
        QTest::newRow("web activation page") << "web";
    }

    // Both rows start with a fresh code and end with the same check; only the confirming step in
    // between differs. "api" confirms as a signed-in device, "web" through the activation page.
    void activationCodes() {
        QFETCH(QString, how);
        const auto generated = m_http->post("/api/auth/activate/code", {}).json();
        const std::string code = generated["code"];
        // The pattern fits a code such as "ZEN-AB12". The rest of the test relies on it: the
        // prefix is 4 characters long, and the code needs no encoding in queries or form fields.
        QVERIFY(QRegularExpression(QStringLiteral("^ZEN-[A-Z0-9]{4}$"))
                    .match(QString::fromStdString(code))
                    .hasMatch());
        QCOMPARE(generated["expires_in"].get<int>(), 900);
        const std::string check = "/api/auth/activate/check?code=" + code;
        QCOMPARE(m_http->get(check).json()["status"].get<std::string>(), std::string("pending"));

        if (how == QLatin1String("api")) {
            // Dropping "ZEN-" and lowering the case turns "ZEN-AB12" into "ab12", which the server
            // must still match to the code it issued.
            std::string typed = code.substr(4);
            std::transform(typed.begin(), typed.end(), typed.begin(), ::tolower);
            const Json body = {{"code", typed},
                               {"token", m_demo},
                               {"device_name", "Smart TV"},
                               {"device_type", "tv"}};
            const auto confirm = m_http->post("/api/auth/activate/confirm", body.dump(), m_demo);
            QCOMPARE(confirm.status, 200);
            QCOMPARE(confirm.json()["success"].get<bool>(), true);
            QCOMPARE(confirm.json()["device_name"].get<std::string>(), std::string("Smart TV"));
            // A code is confirmed once.
            const auto twice = m_http->post("/api/auth/activate/confirm", body.dump(), m_demo);
            // The body is the same as in the accepted request, so the refusal can come only from
            // the code having been used.
            QVERIFY(twice.status != 200 && twice.isJsonError());
        } else {
            // A post without the page's form token (what another site can make a browser
            // send) confirms nothing; the page's own form does.
            httplib::Headers form = {{"Content-Type", "application/x-www-form-urlencoded"}};
            // The code itself is valid and pending, which leaves the absent form token as the
            // reason for the 403. The status check after it shows that the attempt did not use up
            // the code either.
            QCOMPARE(m_http->send("POST", "/activate", "code=" + code, {}, form, false).status,
                     403);
            QCOMPARE(m_http->get(check).json()["status"].get<std::string>(),
                     std::string("pending"));
            QCOMPARE(m_http->confirmOnPage("/activate", "code=" + code).status, 200);
        }
        // The waiting device collects its token with the code alone, whichever way it was
        // confirmed, and that token must pass the account check.
        const auto signedIn = m_http->get(check).json();
        QCOMPARE(signedIn["status"].get<std::string>(), std::string("authenticated"));
        QCOMPARE(m_http->get("/api/auth/check", signedIn["token"].get<std::string>()).status, 200);
    }

    void activationRefusals_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        // This code has the right shape, so it gets past the format and is refused as unknown with
        // 404. The other two rows have no usable code and give 400.
        QTest::newRow("unknown code") << "{\"code\":\"ZEN-0000\"}" << 404;
        QTest::newRow("missing code") << "{\"device_name\":\"TV\"}" << 400;
        QTest::newRow("code of wrong type") << "{\"code\":1234}" << 400;
    }

    void activationRefusals() {
        QFETCH(QString, body);
        QFETCH(int, status);
        const auto reply = m_http->post("/api/auth/activate/confirm", body.toStdString(), m_demo);
        QCOMPARE(reply.status, status);
        QVERIFY(reply.isJsonError());
        // Without a bearer token the same bodies all give 401, so the sign-in is checked before
        // the body: even a malformed request learns nothing about its code.
        QCOMPARE(m_http->post("/api/auth/activate/confirm", body.toStdString()).status, 401);
    }

    // Works on a device signed in just for this test, because revoking one ends its token; using
    // the demo account's own token would break the tests that follow.
    void devicesListReportAndRevoke() {
        const std::string tv = signInNewDevice("Salón", "tv");
        QVERIFY(!tv.empty());
        // Reports a new name and type for the device that owns the bearer token. The list below
        // must show these and not the "Salón" and "tv" given at activation.
        const auto report = m_http->post("/api/auth/devices/current",
                                         Json{{"token", tv},
                                              {"device_name", "Windows PC (Escritorio)"},
                                              {"device_type", "desktop"}}
                                             .dump(),
                                         tv);
        QCOMPARE(report.status, 200);

        const auto devices = m_http->get("/api/auth/devices", tv).json()["devices"];
        std::string tvId;
        int current = 0;
        for (const auto &device : devices) {
            QVERIFY(device["last_active"].is_string());
            // is_current is relative to the token that asks, so the list is fetched with the new
            // device's token. That is also how the test learns the device_id, which activation did
            // not return to it.
            if (device["is_current"].get<bool>()) {
                ++current;
                tvId = device["device_id"];
                QCOMPARE(device["device_name"].get<std::string>(),
                         std::string("Windows PC (Escritorio)"));
                QCOMPARE(device["device_type"].get<std::string>(), std::string("desktop"));
            }
        }
        // Exactly one device may be current. A count of 0 would also mean that tvId is still empty
        // and the revocations below would test nothing.
        QCOMPARE(current, 1);

        // The guest account can neither see nor revoke the demo account's device.
        const Json guestDevices = m_http->get("/api/auth/devices", m_guest).json()["devices"];
        // An empty list would let the loop pass without comparing anything.
        QVERIFY(!guestDevices.empty());
        for (const auto &device : guestDevices)
            QVERIFY(device["device_id"] != tvId);
        const std::string revoke = Json{{"device_id", tvId}, {"token", m_guest}}.dump();
        const auto refused = m_http->post("/api/auth/devices/revoke", revoke, m_guest);
        // A device of another account is answered with 404, the same as one that is already gone,
        // so the answer does not reveal that it exists. The check after it shows that the device
        // is still signed in.
        QCOMPARE(refused.status, 404);
        QVERIFY(refused.isJsonError());
        QCOMPARE(m_http->get("/api/auth/check", tv).status, 200);

        // The body still carries the guest's token; only the bearer token has changed to the demo
        // account's. That this succeeds shows that the Authorization header decides who is asking.
        const auto revoked = m_http->post("/api/auth/devices/revoke", revoke, m_demo);
        QCOMPARE(revoked.status, 200);
        QCOMPARE(revoked.json()["success"].get<bool>(), true);
        // Revoking takes effect at once: the next request with the device's token is refused.
        QCOMPARE(m_http->get("/api/auth/check", tv).status, 401);
        QCOMPARE(m_http->post("/api/auth/devices/revoke", revoke, m_demo).status, 404);
    }

    void demoAccountHasThreeProfilesOneForKids() {
        const auto profiles = m_http->get("/api/user/profiles", m_demo).json()["profiles"];
        QCOMPARE(profiles.size(), size_t(3));
        // The kids profile is looked for by its flag, so the order of the list does not matter.
        QCOMPARE(std::count_if(profiles.begin(), profiles.end(),
                               [](const Json &p) { return p["is_kids"].get<bool>(); }),
                 1);
        for (const auto &profile : profiles)
            for (const char *key : {"id", "name", "avatar", "created_at"})
                QVERIFY(profile[key].is_string());
    }

    // Counts the guest's profiles through both limits: 1 at the start, 2 with the kids one, 5
    // after "Dos", "Tres" and "Cuatro". It leaves five behind, so it cannot run twice against one
    // server process, and a test that adds guest profiles before it would upset the count.
    void profileLimits() {
        // The guest account starts with one profile; four more reach the limit of five.
        auto create = [&](const std::string &name, bool kids) {
            return m_http->post(
                "/api/user/profiles",
                Json{{"name", name}, {"avatar", "bastet_pink"}, {"is_kids", kids}}.dump(), m_guest);
        };
        // The spaces around the name are trimmed before it is stored, and the inner text, accent
        // included, comes back unchanged.
        const auto kids = create("  Niños  ", true);
        QCOMPARE(kids.status, 200);
        QCOMPARE(kids.json()["profile"]["name"].get<std::string>(), std::string("Niños"));
        QCOMPARE(kids.json()["profile"]["is_kids"].get<bool>(), true);
        // The account has two profiles at this point, well below five, so this 409 comes from the
        // rule of one kids profile per account.
        const auto secondKids = create("Otro", true);
        QCOMPARE(secondKids.status, 409);
        QVERIFY(secondKids.isJsonError());
        std::string lastId;
        for (const char *name : {"Dos", "Tres", "Cuatro"}) {
            const auto reply = create(name, false);
            QCOMPARE(reply.status, 200);
            // Ends up as the id of "Cuatro", the profile that is edited and deleted below.
            lastId = reply.json()["profile"]["id"];
        }
        // Not a kids profile, so the limit of five is what refuses it. The list read afterwards
        // confirms that neither refused profile was stored.
        const auto sixth = create("Seis", false);
        QCOMPARE(sixth.status, 409);
        QVERIFY(sixth.isJsonError());
        QCOMPARE(m_http->get("/api/user/profiles", m_guest).json()["profiles"].size(), size_t(5));

        // The kids rule also holds for edits; otherwise a second kids profile could be made by
        // creating an ordinary one and changing it.
        const auto toKids = m_http->put(
            "/api/user/profiles/" + lastId,
            Json{{"name", "Cuatro"}, {"avatar", "ra_solar"}, {"is_kids", true}}.dump(), m_guest);
        QCOMPARE(toKids.status, 409);
        // The same profile and avatar with is_kids false are accepted, which pins the refusal
        // above on the flag.
        const auto renamed = m_http->put(
            "/api/user/profiles/" + lastId,
            Json{{"name", "Cuarto"}, {"avatar", "ra_solar"}, {"is_kids", false}}.dump(), m_guest);
        QCOMPARE(renamed.status, 200);
        QCOMPARE(renamed.json()["profile"]["name"].get<std::string>(), std::string("Cuarto"));
        const auto deleted = m_http->del("/api/user/profiles/" + lastId, m_guest);
        QCOMPARE(deleted.status, 200);
        QCOMPARE(deleted.json()["success"].get<bool>(), true);
        QCOMPARE(m_http->del("/api/user/profiles/" + lastId, m_guest).status, 404);
        // Deleting frees a place: the count went from 5 to 4, so one more profile fits again.
        QCOMPARE(create("Otra vez", false).status, 200);
    }
};

// The generated .moc file has to be included after the class because the class is declared in this
// source file and not in a header.
QTEST_MAIN(TestDevServerAccounts)
#include "tst_devserver_accounts.moc"
