// The account page's logic against scripted servers: the exact requests of its load, and
// the answers the development service never gives (no answer at all, a failing device list
// or synchronisation, refusals with their own wording, an answer after the page closed).
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "IsolatedPreferences.h"
#include "PageNavigator.h"
#include "ProfileScreen.h"
#include "ProfileService.h"
#include "WatchlistService.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

// Lets a ScriptedResponse travel in a QVariant, which the test columns and QFETCH rely on. The
// macro has to stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(zentu::test::ScriptedResponse)

namespace {

// p1 comes first and becomes the active profile, so the synchronisation paths in these tests
// contain p1.
const QByteArray kProfiles =
    R"({"profiles": [{"id": "p1", "name": "Lucía", "avatar": "amun_cyan"},
                     {"id": "p2", "name": "Peques", "avatar": "kids_sparkle", "is_kids": true}]})";
// d1 is this device and cannot be signed out from the list, so d2, at index 1, is the one the
// sign-out tests use.
const QByteArray kDevices =
    R"({"devices": [{"device_id": "d1", "device_name": "Este PC", "device_type": "desktop",
                     "is_current": true},
                    {"device_id": "d2", "device_name": "Salón", "device_type": "tv"}]})";

// A signed-in account whose every read answers; `overrides` answers some paths otherwise.
ScriptedHttpServer::Handler account(const QHash<QByteArray, ScriptedResponse> &overrides = {}) {
    // The overrides are captured by value because the server keeps the handler long after
    // account() has returned. They are looked at first and must match the whole path, so they win
    // over the usual answers below.
    return [overrides](const RecordedRequest &request) {
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
            if (request.path == it.key())
                return it.value();
        }
        if (request.path == "/api/auth/check")
            return ScriptedResponse::json(
                200,
                R"({"authenticated": true, "user": {"first_name": "Lucía", "username": "lu"}})");
        if (request.path == "/api/user/profiles")
            return ScriptedResponse::json(200, kProfiles);
        // Matches by the ending, so the lists of either profile are answered.
        if (request.path.endsWith("/history"))
            return ScriptedResponse::json(200, R"({"history": []})");
        if (request.path.endsWith("/watchlist"))
            return ScriptedResponse::json(200, R"({"watchlist": []})");
        if (request.path == "/api/auth/devices")
            return ScriptedResponse::json(200, kDevices);
        if (request.path == "/api/auth/devices/current")
            return ScriptedResponse::json(200, R"({"success": true})");
        // Linking and signing out have no usual answer and end up here, so a test that uses them
        // has to supply one as an override.
        return ScriptedResponse::json(404, R"({"error": "no"})");
    };
}

ScriptedResponse serverError() {
    return ScriptedResponse::json(500, R"({"error": "down"})");
}

bool openAndLoad(ProfileScreen &screen) {
    QSignalSpy loaded(&screen, &ProfileScreen::loaded);
    screen.open();
    // Without a token the load may be over before open() returns.
    return (!loaded.isEmpty() || loaded.wait(15000)) && !screen.isLoading();
}

MediaItem title(const QString &id) {
    MediaItem item;
    item.id = id;
    item.title = id;
    return item;
}

} // namespace

// Here the scripted server belongs to the environment and is new for each test, so request counts
// start at zero and can be compared exactly. Exchanging the handler in the middle of a test plays
// a service that fails and then recovers.
class TestProfileScreenScripted : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<ApiTestEnvironment> m_env;

    // Gives the method and the full target of each request in the order received, which is what
    // the order checks rest on.
    QList<QByteArray> requestLines() const {
        QList<QByteArray> lines;
        for (const RecordedRequest &request : m_env->server().requests())
            lines.append(request.method + ' ' + request.target);
        return lines;
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
    }

    void init() {
        m_preferences->reset();
        PageNavigator::instance()->popToHome();
        m_env = std::make_unique<ApiTestEnvironment>();
        QVERIFY(m_env->isReady());
        // The token is a fixed text, so it can be compared literally in the header and the bodies
        // of the requests.
        m_env->setToken(u"tok-1"_s);
        m_env->server().setHandler(account());
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        m_env.reset();
    }

    void loadAsksInItsOrder() {
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        // Six requests make up a full load: account, profiles, history, watchlist, devices and the
        // report of this device. The last is not awaited by the load, so the count is tried
        // repeatedly.
        QTRY_COMPARE(m_env->server().requestCount(), 6);
        const QList<QByteArray> lines = requestLines();
        QCOMPARE(lines.mid(0, 2),
                 (QList<QByteArray>{"GET /api/auth/check", "GET /api/user/profiles"}));
        // The two synchronisations run side by side, in either order.
        QList<QByteArray> syncs = lines.mid(2, 2);
        std::sort(syncs.begin(), syncs.end());
        QCOMPARE(syncs, (QList<QByteArray>{"GET /api/user/profiles/p1/history",
                                           "GET /api/user/profiles/p1/watchlist"}));
        QCOMPARE(lines.mid(4),
                 (QList<QByteArray>{"GET /api/auth/devices", "POST /api/auth/devices/current"}));
        // This device as the service should list it, with the token it signed in with.
        const RecordedRequest report = m_env->server().requests().last();
        QCOMPARE(report.header("Authorization"), QByteArray("Bearer tok-1"));
        // The body is compared byte for byte, so the order of the keys matters too. The raw string
        // needs its own delimiter because the device name ends in a parenthesis followed by a
        // quote, which would close a plain one.
        QCOMPARE(
            report.body,
            QByteArray(
                R"json({"token":"tok-1","device_name":"Windows PC (Escritorio)","device_type":"desktop"})json"));
        QCOMPARE(screen.linkedDevices()->count(), 2);
        QCOMPARE(screen.profiles().size(), 2);
        QCOMPARE(screen.activeProfileId(), u"p1"_s);
    }

    void guestAsksOnlyForTheAccount() {
        m_env->setToken(std::nullopt);
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        // Gives a stray request time to arrive; checked at once, the count would be zero even if
        // one were on its way.
        QTest::qWait(100);
        // Without a token nothing is sent at all.
        QCOMPARE(m_env->server().requestCount(), 0);
        QVERIFY(!screen.isSignedIn());
        QVERIFY(!screen.accountUnreachable());
    }

    void anUnreachableServiceIsNotAGuest() {
        WatchlistService::instance()->addToWatchlist(title(u"local"_s));
        // Nobody answers at this address, so the account check fails without any reply, which must
        // not be taken for the answer "not signed in".
        ApiConstantsTesting::setBaseUrl(ApiTestEnvironment::unreachableBaseUrl());
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        QVERIFY(!screen.isSignedIn());
        QVERIFY(screen.accountUnreachable());
        // The device's own lists are still there.
        QCOMPARE(screen.watchlist().size(), 1);

        // "Reintentar" once the service is back: the account, and everything after it.
        ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        // A new spy is needed, since the one in openAndLoad() ended with that call.
        QSignalSpy loaded(&screen, &ProfileScreen::loaded);
        screen.reload();
        // Loading starts within reload(), so the page has no moment in which it looks idle with
        // old results.
        QVERIFY(screen.isLoading());
        QVERIFY(loaded.wait(15000));
        QVERIFY(screen.isSignedIn());
        QVERIFY(!screen.accountUnreachable());
    }

    void failedReadsAreShownAsFailures() {
        WatchlistService::instance()->addToWatchlist(title(u"local"_s));
        // Only two paths fail. The history still answers, which shows that each list keeps its own
        // failure flag and that neither failure undoes the sign-in.
        m_env->server().setHandler(account({{"/api/auth/devices", serverError()},
                                            {"/api/user/profiles/p1/watchlist", serverError()}}));
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        QVERIFY(screen.isSignedIn());
        QVERIFY(screen.linkedDevices()->loadFailed());
        QVERIFY(screen.linkedDevices()->devices().isEmpty());
        QVERIFY(screen.watchlistSyncFailed());
        QVERIFY(!screen.historySyncFailed());

        // Back again: "Reintentar" on each.
        m_env->server().setHandler(account());
        QSignalSpy refreshed(screen.linkedDevices(), &LinkedDevices::devicesRefreshed);
        screen.linkedDevices()->refresh();
        // Checked before the event loop runs again, so the flag must be set by refresh() itself
        // and not by the answer.
        QVERIFY(screen.linkedDevices()->isLoadingDevices());
        QVERIFY(refreshed.wait(10000));
        QVERIFY(!screen.linkedDevices()->loadFailed());
        QCOMPARE(screen.linkedDevices()->count(), 2);
        QSignalSpy lists(&screen, &ProfileScreen::listsRefreshed);
        screen.retryLists();
        QVERIFY(lists.wait(10000));
        QVERIFY(!screen.watchlistSyncFailed());
    }

    void failedProfilesAreShownAsAFailure() {
        m_env->server().setHandler(account({{"/api/user/profiles", serverError()}}));
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        // The account was read before the profiles, and their failure does not turn the viewer
        // into a guest.
        QVERIFY(screen.isSignedIn());
        QVERIFY(screen.profilesFailed());
        m_env->server().setHandler(account());
        QSignalSpy profiles(&screen, &ProfileScreen::profilesChanged);
        screen.retryProfiles();
        QVERIFY(profiles.wait(10000));
        QVERIFY(!screen.profilesFailed());
        QCOMPARE(screen.profiles().size(), 2);
    }

    void refusalsCarryTheServicesWords_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("linkMessage");
        QTest::addColumn<QString>("revokeMessage");
        // With only an "error" in the answer, linking and signing out both show it.
        QTest::newRow("400 with an error") << 400 << QByteArray(R"({"error": "Código caducado"})")
                                           << u"Código caducado"_s << u"Código caducado"_s;
        // With both texts present the two actions differ: linking shows "message", signing out
        // shows "error".
        QTest::newRow("403 with both")
            << 403 << QByteArray(R"({"error": "Prohibido", "message": "No permitido"})")
            << u"No permitido"_s << u"Prohibido"_s;
        // A 200 status is not enough: with success false and no text to show, each action counts
        // as refused and uses its own default wording.
        QTest::newRow("200 without success")
            << 200 << QByteArray(R"({"success": false})")
            << u"Código inválido o expirado. Revisa la pantalla del dispositivo."_s
            << u"No se pudo cerrar la sesión del dispositivo"_s;
    }

    void refusalsCarryTheServicesWords() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, linkMessage);
        QFETCH(QString, revokeMessage);
        // Both actions get the same answer, so a row can show where their choice of words differs.
        m_env->server().setHandler(
            account({{"/api/auth/activate/confirm", ScriptedResponse::json(status, body)},
                     {"/api/auth/devices/revoke", ScriptedResponse::json(status, body)}}));
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        LinkedDevices *devices = screen.linkedDevices();
        // The report of this device, started and not awaited by the load, is in first.
        QTRY_COMPARE(m_env->server().requestCount(), 6);

        devices->setLinkCode(u"ab12"_s);
        QSignalSpy linked(devices, &LinkedDevices::linkFinished);
        devices->link();
        QVERIFY(linked.wait(10000));
        QCOMPARE(devices->linkError(), linkMessage);
        QCOMPARE(devices->linkCode(), u"AB12"_s);
        // This relies on the wait above: a late device report would otherwise be the last request.
        // "AB12" is sent with its prefix as "ZEN-AB12", and as no type was chosen the default "tv"
        // goes out under its label "Smart TV".
        QCOMPARE(
            m_env->server().lastRequest().body,
            QByteArray(
                R"({"code":"ZEN-AB12","token":"tok-1","device_name":"Smart TV","device_type":"tv"})"));

        // Index 1 is d2. Index 0 is this device, for which no dialog would open and
        // confirmRevoke() would have nothing to confirm.
        devices->requestRevoke(QVariant::fromValue(devices->devices().at(1)));
        QSignalSpy revoked(devices, &LinkedDevices::revokeFinished);
        devices->confirmRevoke();
        QVERIFY(revoked.wait(10000));
        QCOMPARE(devices->toastMessage(), revokeMessage);
        QVERIFY(devices->toastIsError());
        // The refusal leaves both devices listed.
        QCOMPARE(devices->count(), 2);
        // The message goes by itself.
        QTRY_VERIFY_WITH_TIMEOUT(devices->toastMessage().isEmpty(), LinkedDevices::kToastMs + 2000);
    }

    // A link or a sign-out that gets no usable answer says so in the app's own words: the
    // transport's text is English and may name the service's host.
    void withoutAnAnswerTheAppSaysSo_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        // The two rows fail at different points, one without any response and one with a 200 whose
        // body is not JSON, and both have to end in the same text.
        QTest::newRow("connection closed") << ScriptedResponse::closeConnection();
        QTest::newRow("a body that does not read") << ScriptedResponse::json(200, "<html>");
    }

    void withoutAnAnswerTheAppSaysSo() {
        QFETCH(ScriptedResponse, answer);
        m_env->server().setHandler(account(
            {{"/api/auth/activate/confirm", answer}, {"/api/auth/devices/revoke", answer}}));
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        LinkedDevices *devices = screen.linkedDevices();
        devices->setLinkCode(u"ZEN-AB12"_s);
        QSignalSpy linked(devices, &LinkedDevices::linkFinished);
        devices->link();
        QVERIFY(linked.wait(10000));
        QCOMPARE(devices->linkError(), u"No hay conexión con los servicios de ZENTU."_s);
        // A failed call must release the linking state too, or the viewer could not try again.
        QVERIFY(!devices->isLinking());

        // The sign-out below reads index 1, so the list has to hold both devices first.
        QTRY_VERIFY(devices->count() == 2);
        devices->requestRevoke(QVariant::fromValue(devices->devices().at(1)));
        QSignalSpy revoked(devices, &LinkedDevices::revokeFinished);
        devices->confirmRevoke();
        QVERIFY(revoked.wait(10000));
        QCOMPARE(devices->toastMessage(), u"No hay conexión con los servicios de ZENTU."_s);
        QVERIFY(devices->toastIsError());
    }

    void anAnswerAfterClosingIsDropped() {
        // The account answer is held back for 400 ms, which leaves time to close the page while
        // its first request is still open.
        m_env->server().setHandler(
            account({{"/api/auth/check",
                      ScriptedResponse::json(
                          200, R"({"authenticated": true, "user": {"first_name": "Lu"}})")
                          .withDelay(400)}}));
        auto screen = std::make_unique<ProfileScreen>();
        QSignalSpy loaded(screen.get(), &ProfileScreen::loaded);
        screen->open();
        // Closing only after the request has arrived makes sure there is an answer under way to be
        // dropped.
        QTRY_COMPARE(m_env->server().requestCount(), 1);
        screen->close();
        // Twice the delay, so the answer has had time to come in before the checks that nothing
        // happened.
        QTest::qWait(800);
        QCOMPARE(loaded.count(), 0);
        QVERIFY(!screen->isSignedIn());
        // Nothing was asked after the account.
        QCOMPARE(m_env->server().requestCount(), 1);
        // The page is destroyed and the event loop runs once more, so that anything still queued
        // for it would show up inside this test.
        screen.reset();
        QTest::qWait(100);
    }
};

QTEST_GUILESS_MAIN(TestProfileScreenScripted)
#include "tst_ProfileScreenScripted.moc"
