// The profile picker's logic against scripted servers, for what the development service
// never does: a load that gets no usable answer (and its retry), each write refused or cut
// off, the exact body a save sends, a viewer signed out meanwhile, and the home screen
// taking the profile the page hands back.
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "ProfilePickerScreen.h"
#include "ProfileService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(zentu::test::ScriptedResponse)

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// p1 (Ana) and p2 (Peques, kids), as the service lists them.
const QByteArray kTwoProfiles = R"({"profiles": [
    {"id": "p1", "name": "Ana", "avatar": "horus_gold", "is_kids": false, "created_at": "2026-01-01T00:00:00Z"},
    {"id": "p2", "name": "Peques", "avatar": "kids_sparkle", "is_kids": true, "created_at": "2026-01-02T00:00:00Z"}]})";

const QByteArray kCreated =
    R"({"profile": {"id": "p3", "name": "Sofía", "avatar": "amun_cyan", "is_kids": false}})";

bool settle(const ProfilePickerScreen &screen) {
    return QTest::qWaitFor([&] { return !screen.isLoading(); }, 15000);
}

int countOf(const QList<RecordedRequest> &requests, const QByteArray &method) {
    return static_cast<int>(
        std::count_if(requests.cbegin(), requests.cend(),
                      [&](const RecordedRequest &r) { return r.method == method; }));
}

} // namespace

class TestProfilePickerScreenScripted : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<ApiTestEnvironment> m_env;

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
        m_env->setToken(u"tok"_s);
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        m_env.reset();
    }

    // No usable answer is not "no profiles": the failure and "Reintentar", and nothing can
    // be created meanwhile, since the rules would be checked against an empty list.
    void aFailedLoadShowsRetry_data() {
        QTest::addColumn<ScriptedResponse>("failure");
        QTest::addColumn<bool>("nothingListening");
        QTest::newRow("nothing listening") << ScriptedResponse() << true;
        QTest::newRow("status 500")
            << ScriptedResponse::json(500, R"({"error": "caído"})") << false;
        QTest::newRow("not JSON") << ScriptedResponse::json(200, "<html>") << false;
        QTest::newRow("no list") << ScriptedResponse::json(200, R"({"perfiles": []})") << false;
        QTest::newRow("connection closed") << ScriptedResponse::closeConnection() << false;
    }

    void aFailedLoadShowsRetry() {
        QFETCH(ScriptedResponse, failure);
        QFETCH(bool, nothingListening);
        bool failing = true;
        m_env->server().setHandler([&](const RecordedRequest &) {
            return failing ? failure : ScriptedResponse::json(200, kTwoProfiles);
        });
        if (nothingListening)
            ApiConstantsTesting::setBaseUrl(ApiTestEnvironment::unreachableBaseUrl());

        ProfilePickerScreen screen;
        screen.open();
        QVERIFY(screen.isLoading());
        QVERIFY(settle(screen));
        QVERIFY(screen.hasError());
        QVERIFY(screen.loadError().startsWith(u"No se pudieron cargar los perfiles: "_s));
        QCOMPARE(screen.profileCount(), 0);
        QVERIFY(!screen.canAddProfile());
        screen.openCreateProfile();
        QVERIFY(!screen.sheetOpen());

        failing = false;
        if (nothingListening)
            ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        QSignalSpy states(&screen, &ProfilePickerScreen::loadStateChanged);
        screen.reload();
        // The failure gives way to the placeholder at once.
        QVERIFY(screen.isLoading());
        QVERIFY(!screen.hasError());
        QVERIFY(settle(screen));
        QVERIFY(!screen.hasError());
        QCOMPARE(screen.profileCount(), 2);
        QVERIFY(screen.canAddProfile());
        QCOMPARE(screen.activeProfileId(), u"p1"_s);
    }

    // A write the service refuses, or that never gets an answer: the loading state ends,
    // the list stays as it was (no reload), and the reason shows for a moment.
    void aChangeThatDidNotHappenSaysWhy_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("create refused")
            << QByteArray("POST")
            << ScriptedResponse::json(409, R"({"error": "Has alcanzado el máximo de 5 perfiles"})")
            << u"Has alcanzado el máximo de 5 perfiles"_s;
        QTest::newRow("create refused without a reason")
            << QByteArray("POST") << ScriptedResponse::json(500, "{}")
            << u"Error al crear perfil"_s;
        QTest::newRow("update refused")
            << QByteArray("PUT")
            << ScriptedResponse::json(404, R"({"message": "Perfil no encontrado"})")
            << u"Perfil no encontrado"_s;
        QTest::newRow("delete answered without success")
            << QByteArray("DELETE") << ScriptedResponse::json(200, R"({"success": false})")
            << u"Error al eliminar perfil"_s;
        QTest::newRow("create cut off")
            << QByteArray("POST") << ScriptedResponse::closeConnection()
            << u"No hay conexión con los servicios de ZENTU. Inténtalo de nuevo."_s;
        QTest::newRow("delete cut off")
            << QByteArray("DELETE") << ScriptedResponse::closeConnection()
            << u"No hay conexión con los servicios de ZENTU. Inténtalo de nuevo."_s;
    }

    void aChangeThatDidNotHappenSaysWhy() {
        QFETCH(QByteArray, method);
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, notice);
        m_env->server().setHandler([&](const RecordedRequest &request) {
            return request.method == "GET" ? ScriptedResponse::json(200, kTwoProfiles) : answer;
        });
        ProfilePickerScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        const QList<AccountProfile> before = screen.profiles();

        if (method == "POST") {
            screen.openCreateProfile();
            screen.editor()->setName(u"Sofía"_s);
            screen.saveEditor();
        } else {
            screen.toggleManaging();
            screen.selectProfile(0);
            if (method == "PUT") {
                screen.editor()->setName(u"Ana María"_s);
                screen.saveEditor();
            } else {
                screen.requestDelete();
                screen.confirmDelete();
            }
        }
        QVERIFY(!screen.sheetOpen());
        QVERIFY(screen.isLoading());
        QVERIFY(settle(screen));
        QCOMPARE(screen.notice(), notice);
        QVERIFY(!screen.hasError());
        QCOMPARE(screen.profiles(), before);
        // Qt sends a request once more, by itself, when the kept-alive connection it went out
        // on closes before any answer; the screen still sees one failed change.
        const auto sent = countOf(m_env->server().requests(), method);
        if (QByteArray(QTest::currentDataTag()).endsWith("cut off"))
            QVERIFY2(sent == 1 || sent == 2, QByteArray::number(sent).constData());
        else
            QCOMPARE(sent, 1);
        QCOMPARE(countOf(m_env->server().requests(), "GET"), 1);
        QCOMPARE(ProfileService::instance()->activeProfileId(), u"p1"_s);
    }

    void aSaveSendsTheTrimmedNameAndReloads() {
        m_env->server().setHandler([](const RecordedRequest &request) {
            return request.method == "POST" ? ScriptedResponse::json(200, kCreated)
                                            : ScriptedResponse::json(200, kTwoProfiles);
        });
        ProfilePickerScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        screen.openCreateProfile();
        // Beside a kids profile a new one starts from another avatar and cannot be for kids.
        QCOMPARE(screen.editor()->avatar(), u"bastet_pink"_s);
        screen.editor()->setName(u"  Sofía \t"_s);
        screen.editor()->chooseAvatar(u"anubis_purple"_s);
        screen.saveEditor();
        QVERIFY(settle(screen));
        const QList<RecordedRequest> requests = m_env->server().requests();
        QCOMPARE(countOf(requests, "POST"), 1);
        const auto post = std::find_if(requests.cbegin(), requests.cend(),
                                       [](const RecordedRequest &r) { return r.method == "POST"; });
        const QJsonObject body = QJsonDocument::fromJson(post->body).object();
        QCOMPARE(body.value("name"_L1).toString(), u"Sofía"_s);
        QCOMPARE(body.value("avatar"_L1).toString(), u"anubis_purple"_s);
        QCOMPARE(body.value("is_kids"_L1).toBool(true), false);
        // The list is loaded again after the change.
        QCOMPARE(countOf(requests, "GET"), 2);
    }

    // Signed out on another page meanwhile: the writes give nothing back.
    void aChangeWhileSignedOutSaysSo() {
        m_env->server().setHandler(
            [](const RecordedRequest &) { return ScriptedResponse::json(200, kTwoProfiles); });
        ProfilePickerScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        m_env->setToken(std::nullopt);
        screen.openCreateProfile();
        screen.editor()->setName(u"Sofía"_s);
        screen.saveEditor();
        QVERIFY(settle(screen));
        QCOMPARE(screen.notice(), u"Inicia sesión para administrar los perfiles."_s);
        QCOMPARE(screen.profileCount(), 2);
        QCOMPARE(countOf(m_env->server().requests(), "POST"), 0);
    }

    void aLateAnswerAfterClosingIsDropped() {
        m_env->server().setHandler([](const RecordedRequest &) {
            ScriptedResponse slow = ScriptedResponse::json(200, kTwoProfiles);
            slow.delayMs = 300;
            return slow;
        });
        auto *screen = new ProfilePickerScreen;
        QSignalSpy loads(screen, &ProfilePickerScreen::loadFinished);
        screen->open();
        screen->close();
        QTest::qWait(600);
        QCOMPARE(loads.count(), 0);
        QCOMPARE(screen->profileCount(), 0);
        delete screen;
        // Deleted while a load is on its way: nothing touches it afterwards.
        screen = new ProfilePickerScreen;
        screen->open();
        delete screen;
        QTest::qWait(600);
    }

    // The home screen awaits the page and takes what it hands back.
    void homeTakesThePickedProfile() {
        m_env->server().setHandler(
            [](const RecordedRequest &) { return ScriptedResponse::json(404, "{}"); });
        HomeScreen home;
        home.open();
        QSignalSpy chosen(&home, &HomeScreen::profileChosen);
        QSignalSpy pushed(PageNavigator::instance(), &PageNavigator::pushRequested);

        home.openProfilePicker();
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(PageNavigator::instance()->topPage(), PageFlows::kPickerPage);
        // Opened to choose, not right after a sign-in.
        QCOMPARE(pushed.first().at(2).toMap().value(u"afterSignIn"_s), QVariant(false));
        // Closed without a profile: nothing to take.
        PageNavigator::instance()->pop();
        QTest::qWait(50);
        QCOMPARE(chosen.count(), 0);

        home.openProfilePicker();
        AccountProfile profile;
        profile.id = u"p2"_s;
        PageNavigator::instance()->pop(QVariant::fromValue(profile));
        QTRY_COMPARE(chosen.count(), 1);
        QCOMPARE(PageNavigator::instance()->depth(), 0);
    }
};

QTEST_GUILESS_MAIN(TestProfilePickerScreenScripted)
#include "tst_ProfilePickerScreenScripted.moc"
