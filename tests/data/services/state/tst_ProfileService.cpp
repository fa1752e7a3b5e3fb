// ProfileService against a scripted profile service on 127.0.0.1: which profile a load
// activates, when observers are told (synchronously, before the identifier is stored, on
// every new record), the writes passing the client's errors through, deletion of the active
// profile and of the profile's local state once confirmed, and sign-out.
#include "IsolatedPreferences.h"
#include "RecordFields.h"

#include "ApiError.h"
#include "ApiTestEnvironment.h"
#include "CoroutineWaiting.h"
#include "ProfileService.h"
#include "TrackChoiceStore.h"
#include "WatchHistoryService.h"
#include "WatchlistService.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

// Drives the shared ProfileService through loads, activations, writes and sign-out, and compares
// four things: its list, its active profile, the number of change signals and the identifier kept
// in the preferences. A test sets up an environment with a token and scripted answers and usually
// loads the profiles before it acts. The signal spy is created after that load, except where the
// load's own signal is what counts. The active profile in memory and the stored identifier are
// checked separately, because several cases let them differ.
Q_DECLARE_METATYPE(zentu::test::ScriptedResponse)

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// The preference that holds the identifier of the profile to activate on a later load. It can name
// a profile that is not active, or one that no longer exists.
const QString kKey = QString::fromLatin1(ProfileService::kActiveProfileKey);

// p1 (Ana), p2 (Beto), p3 (Cami, kids), as the service lists them.
const QByteArray kThreeProfiles = R"({"profiles": [
    {"id": "p1", "name": "Ana", "avatar": "ra", "is_kids": false, "created_at": "2026-01-01T00:00:00Z"},
    {"id": "p2", "name": "Beto", "avatar": "anubis", "created_at": "2026-01-02T00:00:00Z"},
    {"id": "p3", "name": "Cami", "avatar": "bastet_pink", "is_kids": true, "created_at": "2026-01-03T00:00:00Z"}]})";

// The argument is pasted in as text, so it has to be a complete JSON object.
ScriptedResponse profileAnswer(const QByteArray &profile) {
    return ScriptedResponse::json(200, R"({"profile": )" + profile + "}");
}

// A service with the three profiles that accepts every write.
ScriptedResponse serve(const RecordedRequest &request) {
    // The answers keep no state: a GET lists the same three profiles even after a write. A test
    // that sees a fourth profile, or a changed name, therefore sees what the service did with the
    // answer to the write.
    if (request.method == "GET")
        return ScriptedResponse::json(200, kThreeProfiles);
    if (request.method == "POST")
        return profileAnswer(R"({"id": "p4", "name": "Dani", "avatar": "horus_gold"})");
    if (request.method == "PUT") {
        // The identifier is whatever follows the last slash of the path, so an update of p2 is
        // answered with a record of p2. Name and kids flag are fixed and ignore what was sent,
        // which shows whether the service keeps the answer or its own arguments.
        const QByteArray id = request.path.mid(request.path.lastIndexOf('/') + 1);
        return profileAnswer(R"({"id": ")" + id + R"(", "name": "Renombrado", "is_kids": true})");
    }
    return ScriptedResponse::json(200, R"({"success": true})");
}

// The marker stands for no active profile, so that state can be a plain value in the data tables.
QString activeId() {
    return ProfileService::instance()->activeProfileId().value_or(u"<none>"_s);
}

// The keys this device keeps per profile: history, watchlist, remembered track choices
// (the bare keys for an empty identifier).
QStringList localKeys(const QString &id) {
    // The keys are asked of the classes that own them, so the tests follow any change in how a key
    // is built.
    return {WatchHistoryService::_getKey(id), WatchlistService::_getKey(id),
            TrackChoiceStore::key(id)};
}

void writeLocalState(const QString &id) {
    // The tests look only at whether a key exists, so an empty list will do as content.
    for (const QString &key : localKeys(id))
        IsolatedPreferences::write(key, u"[]"_s);
}

// Which of the profile's local keys are stored.
QStringList storedLocalKeys(const QString &id) {
    // Keeps the order of localKeys, so a result equal to localKeys means that all three are there,
    // and an empty one that none is.
    QStringList stored;
    for (const QString &key : localKeys(id))
        if (IsolatedPreferences::contains(key))
            stored.append(key);
    return stored;
}

} // namespace

// The tests share the ProfileService instance and one isolated set of preferences, which is
// emptied before each of them. Slots whose names end in _data fill the table for the test of the
// same name.
class TestProfileService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void loadActivatesTheRememberedProfile_data();
    void loadActivatesTheRememberedProfile();
    void rightAfterASignInTheViewerChooses_data();
    void rightAfterASignInTheViewerChooses();
    void everyLoadNotifiesWithNewRecords();
    void observersHearBeforeTheIdentifierIsStored();
    void theSameRecordAgainTellsNobody();
    void failedOrEmptyLoadKeepsTheActiveProfile_data();
    void failedOrEmptyLoadKeepsTheActiveProfile();
    void createAppendsWithoutActivating();
    void updateReplacesAndNotifiesOnlyForTheActiveProfile_data();
    void updateReplacesAndNotifiesOnlyForTheActiveProfile();
    void writesPassErrorsThroughAndChangeNothing_data();
    void writesPassErrorsThroughAndChangeNothing();
    void writesWithoutTokenGiveNothing();
    void deletingProfiles_data();
    void deletingProfiles();
    void clearForgetsUntilTheNextLoad();

private:
    // Starts a load and hands back its task. An exception thrown in the load would reach the
    // caller where the task is waited for.
    QCoro::Task<QList<AccountProfile>> load() { return ProfileService::instance()->loadProfiles(); }

    std::unique_ptr<IsolatedPreferences> m_preferences;
};

void TestProfileService::initTestCase() {
    m_preferences = std::make_unique<IsolatedPreferences>();
    QVERIFY(m_preferences->isValid());
}

void TestProfileService::init() {
    // Without this, an identifier stored by one test would decide which profile the next one
    // activates.
    m_preferences->reset();
}

void TestProfileService::loadActivatesTheRememberedProfile_data() {
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("expected");
    // A null string means that nothing is written at all, which is not the same as a stored empty
    // identifier.
    QTest::newRow("nothing remembered: the first") << QString() << "p1";
    QTest::newRow("the remembered one") << "p3"
                                        << "p3";
    // p9 is not in the list, so p1 is taken, and it also replaces p9 in the preferences.
    QTest::newRow("a remembered profile that is gone: the first") << "p9"
                                                                  << "p1";
}

void TestProfileService::loadActivatesTheRememberedProfile() {
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().setHandler(serve);
    if (!remembered.isNull())
        IsolatedPreferences::write(kKey, remembered);
    ProfileService *service = ProfileService::instance();
    // Created before the load because the single signal expected below is the one the load itself
    // sends.
    QSignalSpy changed(service, &ProfileService::activeProfileChanged);

    const QList<AccountProfile> profiles = QCoro::waitFor(load());
    QCOMPARE(fieldOf(profiles, &AccountProfile::id), (QStringList{u"p1"_s, u"p2"_s, u"p3"_s}));
    QCOMPARE(fieldOf(service->profiles(), &AccountProfile::id),
             fieldOf(profiles, &AccountProfile::id));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(activeId(), expected);
    // The load stores the profile it settled on, also when that is not the one remembered before.
    QCOMPARE(IsolatedPreferences::read(kKey), expected);
    // Of the three listed profiles only p3 has the kids flag, so the flag has to follow the active
    // profile.
    QCOMPARE(service->isKidsActive(), expected == u"p3");
    QCOMPARE(env.server().lastRequest().header("Authorization"), "Bearer tok");
}

// Right after a sign-in, an account of two or more profiles none of which this device
// remembers is left without an active profile (someone else's included), for the viewer to
// choose; a remembered profile, or a lone one, is taken as usual.
void TestProfileService::rightAfterASignInTheViewerChooses_data() {
    QTest::addColumn<QByteArray>("profiles");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("somebodyActiveBefore");
    QTest::addColumn<QString>("expected");
    const QByteArray one = R"({"profiles": [{"id": "p1", "name": "Ana"}]})";
    QTest::newRow("three, none remembered") << kThreeProfiles << QString() << false << "<none>";
    // x7 is not among the listed profiles. It must neither stay active nor make the load fall back
    // to p1.
    QTest::newRow("three, another account's remembered")
        << kThreeProfiles << "x7" << true << "<none>";
    QTest::newRow("three, one remembered") << kThreeProfiles << "p2" << false << "p2";
    // With one profile there is nothing to choose, so it is activated even though the load was
    // told to leave an unknown account unchosen.
    QTest::newRow("a single profile") << one << QString() << false << "p1";
}

void TestProfileService::rightAfterASignInTheViewerChooses() {
    QFETCH(QByteArray, profiles);
    QFETCH(QString, remembered);
    QFETCH(bool, somebodyActiveBefore);
    QFETCH(QString, expected);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().setHandler(
        [profiles](const RecordedRequest &) { return ScriptedResponse::json(200, profiles); });
    ProfileService *service = ProfileService::instance();
    // Activating a profile also stores its identifier, so this branch leaves x7 both active and
    // remembered. The other branch only writes the preference, and nobody is active.
    if (somebodyActiveBefore) {
        AccountProfile other;
        other.id = remembered;
        service->setActiveProfile(other);
    } else if (!remembered.isNull()) {
        IsolatedPreferences::write(kKey, remembered);
    }
    // The argument is what sets this apart from the plain load, which would activate p1 when none
    // of the listed profiles is remembered.
    QCoro::waitFor(service->tryLoadProfiles(ProfileService::UnknownAccount::LeaveUnchosen));
    QCOMPARE(activeId(), expected);
    // Whatever was activated is remembered from now on.
    QCOMPARE(service->remembersLoadedProfile(), expected != u"<none>");
    if (expected == u"<none>") {
        // Closed without a choice: the first is taken.
        service->activateRememberedOrFirst();
        // Both rows that end without a profile arrive here: one had nothing remembered, the other
        // x7, which is not in the list.
        QCOMPARE(activeId(), u"p1"_s);
    }
}

void TestProfileService::everyLoadNotifiesWithNewRecords() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().setHandler(serve);
    QSignalSpy changed(ProfileService::instance(), &ProfileService::activeProfileChanged);
    QCoro::waitFor(load());
    QCoro::waitFor(load());
    // The second load brings the same data and leaves p1 active, yet observers are told again,
    // because every load builds new records.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(activeId(), u"p1"_s);
}

void TestProfileService::observersHearBeforeTheIdentifierIsStored() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().setHandler(serve);
    // With p2 stored beforehand, the load activates p2 and its entry reads the same whichever step
    // comes first. Only the later change to p3 reveals the order.
    IsolatedPreferences::write(kKey, u"p2"_s);
    ProfileService *service = ProfileService::instance();

    QStringList heard;
    // Records the active profile and the stored identifier as they are at the moment of the
    // signal. The lambda holds references to locals, so it has to be disconnected before this
    // function returns: the service lives on.
    const auto connection = connect(service, &ProfileService::activeProfileChanged, this, [&] {
        heard.append(activeId() + u" stored:"_s + IsolatedPreferences::read(kKey));
    });
    QCoro::waitFor(load());
    AccountProfile kids = service->profiles().at(2);
    // If the identifier were stored before the signal, the second entry would read "p3 stored:p3".
    service->setActiveProfile(kids);
    disconnect(connection);

    // Told at once, inside the call, with the new profile already active.
    QCOMPARE(heard, (QStringList{u"p2 stored:p2"_s, u"p3 stored:p2"_s}));
    QCOMPARE(IsolatedPreferences::read(kKey), u"p3"_s);
}

void TestProfileService::theSameRecordAgainTellsNobody() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().setHandler(serve);
    ProfileService *service = ProfileService::instance();
    // These records are the ones the service holds, so handing one back counts as the same record.
    // That is what separates this case from a reload, whose records are new even when their
    // content is equal.
    const QList<AccountProfile> profiles = QCoro::waitFor(load());
    QSignalSpy changed(service, &ProfileService::activeProfileChanged);

    // The picker handing back the profile that is already active.
    service->setActiveProfile(profiles.at(0));
    QCOMPARE(changed.count(), 0);
    service->setActiveProfile(*service->activeProfile());
    QCOMPARE(changed.count(), 0);

    // Same identifier, different record: a new object, so observers hear of it.
    AccountProfile renamed = profiles.at(0);
    // Changing the copy makes it a record of its own, while the identifier stays p1. Comparing
    // identifiers alone would miss the new name.
    renamed.name = u"Ana María"_s;
    service->setActiveProfile(renamed);
    QCOMPARE(changed.count(), 1);
    service->setActiveProfile(profiles.at(1));
    QCOMPARE(changed.count(), 2);
}

void TestProfileService::failedOrEmptyLoadKeepsTheActiveProfile_data() {
    QTest::addColumn<ScriptedResponse>("answer");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("empty list") << ScriptedResponse::json(200, R"({"profiles": []})") << true;
    // The body is a valid list, so the status code alone has to make this load fail.
    QTest::newRow("server error") << ScriptedResponse::json(500, kThreeProfiles) << true;
    QTest::newRow("not JSON") << ScriptedResponse::json(200, "<html>") << true;
    QTest::newRow("connection closed") << ScriptedResponse::closeConnection() << true;
    // The answer waiting here is a good one, so the missing token must be what stops the load.
    QTest::newRow("signed out") << ScriptedResponse::json(200, kThreeProfiles) << false;
}

void TestProfileService::failedOrEmptyLoadKeepsTheActiveProfile() {
    QFETCH(ScriptedResponse, answer);
    QFETCH(bool, signedIn);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    // The answers are used in order: the first serves the load that sets the scene, the second the
    // load under test.
    env.server().enqueue(ScriptedResponse::json(200, kThreeProfiles));
    env.server().enqueue(answer);
    ProfileService *service = ProfileService::instance();
    QCoro::waitFor(load());
    // p2 is chosen because p1 is what a load falls back to, so a wrong fallback would show.
    service->setActiveProfile(service->profiles().at(1));
    if (!signedIn)
        env.setToken(std::nullopt);
    QSignalSpy changed(service, &ProfileService::activeProfileChanged);

    // A failed load ends normally and throws nothing, unlike the writes, which pass their errors
    // on. The list is emptied, while the active profile stays in use.
    QVERIFY(!waitForError<std::exception>(load()));
    QVERIFY(service->profiles().isEmpty());
    QCOMPARE(activeId(), u"p2"_s);
    QCOMPARE(changed.count(), 0);
}

void TestProfileService::createAppendsWithoutActivating() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().setHandler(serve);
    ProfileService *service = ProfileService::instance();
    QCoro::waitFor(load());
    QSignalSpy changed(service, &ProfileService::activeProfileChanged);

    const auto created =
        QCoro::waitFor(service->createProfile(u"horus_gold"_s, false, u" Dani "_s));
    QVERIFY(created);
    QCOMPARE(created->id, u"p4"_s);
    // The GET answer never lists p4, so it can only have been added from the answer to the
    // creation, at the end and without a reload.
    QCOMPARE(fieldOf(service->profiles(), &AccountProfile::id),
             (QStringList{u"p1"_s, u"p2"_s, u"p3"_s, u"p4"_s}));
    QCOMPARE(activeId(), u"p1"_s);
    QCOMPARE(changed.count(), 0);
}

// The active profile is p1 after the load, since nothing is remembered. Updating p2 changes the
// list but not what observers of the active profile see.
void TestProfileService::updateReplacesAndNotifiesOnlyForTheActiveProfile_data() {
    QTest::addColumn<QString>("updated");
    QTest::addColumn<int>("notifications");
    QTest::newRow("the active profile") << "p1" << 1;
    QTest::newRow("another profile") << "p2" << 0;
}

void TestProfileService::updateReplacesAndNotifiesOnlyForTheActiveProfile() {
    QFETCH(QString, updated);
    QFETCH(int, notifications);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().setHandler(serve);
    ProfileService *service = ProfileService::instance();
    QCoro::waitFor(load());
    // Whatever is stored stays: an update is not an activation.
    IsolatedPreferences::write(kKey, u"untouched"_s);
    QSignalSpy changed(service, &ProfileService::activeProfileChanged);

    // Sends the name X, while the scripted answer says Renombrado. The checks below therefore
    // prove that the service keeps the record it was answered with.
    const auto record = QCoro::waitFor(service->updateProfile(updated, u"ra"_s, true, u"X"_s));
    QVERIFY(record);
    QCOMPARE(changed.count(), notifications);
    QCOMPARE(fieldOf(service->profiles(), &AccountProfile::id),
             (QStringList{u"p1"_s, u"p2"_s, u"p3"_s}));
    // The record is replaced where it stood: p1 at index 0, p2 at index 1.
    const AccountProfile inList = service->profiles().at(updated == u"p1" ? 0 : 1);
    QCOMPARE(inList.name, u"Renombrado"_s);
    QCOMPARE(service->activeProfile()->name, updated == u"p1" ? u"Renombrado"_s : u"Ana"_s);
    // The scripted answer sets the kids flag. It takes effect at once when p1 was updated, and not
    // at all when the flag belongs to p2, which is not active.
    QCOMPARE(service->isKidsActive(), updated == u"p1");
    QCOMPARE(IsolatedPreferences::read(kKey), u"untouched"_s);
}

// A null message marks a failure of the connection, where the kind of the error is checked and no
// text is expected.
void TestProfileService::writesPassErrorsThroughAndChangeNothing_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<ScriptedResponse>("answer");
    QTest::addColumn<QString>("message");

    QTest::newRow("create refused")
        << "create" << ScriptedResponse::json(400, R"({"error": "Máximo 5 perfiles"})")
        << "Máximo 5 perfiles";
    // The status is 200 but there is no profile in the answer, so the update counts as refused and
    // gets the default text.
    QTest::newRow("update refused with the default")
        << "update" << ScriptedResponse::json(200, R"({"ok": true})")
        << "Error al actualizar perfil";
    // The reason is found under "message" here and under "error" in the first row; both have to
    // reach the caller unchanged.
    QTest::newRow("delete refused")
        << "delete" << ScriptedResponse::json(404, R"({"message": "No existe"})") << "No existe";
    // A status of 200 is not enough for a delete: the body denies success, so the profile must
    // stay.
    QTest::newRow("delete not confirmed")
        << "delete" << ScriptedResponse::json(200, R"({"success": false})")
        << "Error al eliminar perfil";
    QTest::newRow("create unreachable")
        << "create" << ScriptedResponse::closeConnection() << QString();
}

void TestProfileService::writesPassErrorsThroughAndChangeNothing() {
    QFETCH(QString, write);
    QFETCH(ScriptedResponse, answer);
    QFETCH(QString, message);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    // Every write gets the same answer (a dropped connection may be tried twice).
    env.server().setHandler([answer](const RecordedRequest &request) {
        // Reads keep working so that the load before the write succeeds and only the write meets
        // the scripted answer.
        return request.method == "GET" ? ScriptedResponse::json(200, kThreeProfiles) : answer;
    });
    ProfileService *service = ProfileService::instance();
    QCoro::waitFor(load());
    QSignalSpy changed(service, &ProfileService::activeProfileChanged);
    // Written before the attempt, so that a delete which cleared the local state too early would
    // be noticed.
    writeLocalState(u"p1"_s);

    // Stays empty when the write throws no ApiError, which the check after the three branches
    // turns into a failure.
    std::optional<ApiError> error;
    if (write == u"create")
        error = waitForError<ApiError>(service->createProfile(u"ra"_s, false, u"Eva"_s));
    else if (write == u"update")
        error = waitForError<ApiError>(service->updateProfile(u"p1"_s, u"ra"_s, false, u"Eva"_s));
    else
        error = waitForError<ApiError>(service->deleteProfile(u"p1"_s));
    QVERIFY(error);
    if (!message.isNull())
        QCOMPARE(error->message(), message);
    else
        QCOMPARE(error->kind(), ApiError::Kind::Network);
    QCOMPARE(fieldOf(service->profiles(), &AccountProfile::id),
             (QStringList{u"p1"_s, u"p2"_s, u"p3"_s}));
    QCOMPARE(service->activeProfile()->name, u"Ana"_s);
    QCOMPARE(changed.count(), 0);
    // A delete the service did not confirm leaves the profile's local state alone.
    QCOMPARE(storedLocalKeys(u"p1"_s), localKeys(u"p1"_s));
}

void TestProfileService::writesWithoutTokenGiveNothing() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().setHandler(serve);
    ProfileService *service = ProfileService::instance();
    QCoro::waitFor(load());
    // The token goes only after the load, so the service still has its list and active profile
    // when the writes are tried.
    env.setToken(std::nullopt);
    const int requests = env.server().requestCount();

    // Being signed out is not an error: each write returns an empty or false result and throws
    // nothing. The unchanged request count shows that none of them reached the server.
    QVERIFY(!QCoro::waitFor(service->createProfile(u"ra"_s, false, u"Eva"_s)));
    QVERIFY(!QCoro::waitFor(service->updateProfile(u"p1"_s, u"ra"_s, false, u"Eva"_s)));
    QVERIFY(!QCoro::waitFor(service->deleteProfile(u"p1"_s)));
    QCOMPARE(env.server().requestCount(), requests);
    QCOMPARE(fieldOf(service->profiles(), &AccountProfile::id),
             (QStringList{u"p1"_s, u"p2"_s, u"p3"_s}));
    QCOMPARE(activeId(), u"p1"_s);
}

void TestProfileService::deletingProfiles_data() {
    QTest::addColumn<QByteArray>("listed");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("expectedActive");
    QTest::addColumn<QString>("expectedStored");
    QTest::addColumn<int>("notifications");

    // With p2 gone the first remaining profile, p1, becomes active and is stored, and observers
    // hear of it once.
    QTest::newRow("the active one, others remain") << kThreeProfiles << "p2"
                                                   << "p2"
                                                   << "p1"
                                                   << "p1" << 1;
    // Deleting p3 while p2 is active touches only the list and p3's local keys, so there is no
    // signal.
    QTest::newRow("another one") << kThreeProfiles << "p2"
                                 << "p3"
                                 << "p2"
                                 << "p2" << 0;
    // Nobody is left to take over, so observers are told once that no profile is active, but the
    // stored identifier stays "solo".
    QTest::newRow("the only one") << QByteArray(
                                         R"({"profiles": [{"id": "solo", "is_kids": true}]})")
                                  << "solo"
                                  << "solo"
                                  << "<none>"
                                  << "solo" << 1;
}

void TestProfileService::deletingProfiles() {
    QFETCH(QByteArray, listed);
    QFETCH(QString, active);
    QFETCH(QString, deleted);
    QFETCH(QString, expectedActive);
    QFETCH(QString, expectedStored);
    QFETCH(int, notifications);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().enqueue(ScriptedResponse::json(200, listed));
    // This confirms the deletion with "deleted" where the common script uses "success"; either is
    // accepted.
    env.server().enqueue(ScriptedResponse::json(200, R"({"deleted": true})"));
    IsolatedPreferences::write(kKey, active);
    ProfileService *service = ProfileService::instance();
    QCoro::waitFor(load());
    QCOMPARE(activeId(), active);
    QSignalSpy changed(service, &ProfileService::activeProfileChanged);
    // Three sets are written: the deleted profile's, p1's as a bystander, and the bare keys used
    // without a profile. A clean-up that reached too far would remove one of the last two.
    writeLocalState(deleted);
    writeLocalState(u"p1"_s);
    writeLocalState(QString());

    QVERIFY(QCoro::waitFor(service->deleteProfile(deleted)));
    // The deleted profile's history, watchlist and track choices go; another profile's and
    // the keys kept without a profile stay.
    QCOMPARE(storedLocalKeys(deleted), QStringList());
    // In the last row p1 is not in the account at all, and its keys still have to stay.
    if (deleted != u"p1")
        QCOMPARE(storedLocalKeys(u"p1"_s), localKeys(u"p1"_s));
    QCOMPARE(storedLocalKeys(QString()), localKeys(QString()));
    QVERIFY(!fieldOf(service->profiles(), &AccountProfile::id).contains(deleted));
    QCOMPARE(activeId(), expectedActive);
    QCOMPARE(IsolatedPreferences::read(kKey), expectedStored);
    QCOMPARE(changed.count(), notifications);
    if (expectedActive == u"<none>") {
        QVERIFY(!service->isKidsActive());
        // With nobody active both services use their bare keys, so whatever is kept from now on is
        // not filed under the deleted profile.
        QCOMPARE(WatchHistoryService::_getKey(), u"zentu_watch_history_v1"_s);
        QCOMPARE(WatchlistService::_getKey(), u"zentu_watchlist_v1"_s);
    }
}

void TestProfileService::clearForgetsUntilTheNextLoad() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().setHandler(serve);
    // p3 is the kids profile, so the checks of the kids flag can see it go with clear and come
    // back with the load.
    IsolatedPreferences::write(kKey, u"p3"_s);
    ProfileService *service = ProfileService::instance();
    QCoro::waitFor(load());
    QSignalSpy changed(service, &ProfileService::activeProfileChanged);

    service->clear();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!service->activeProfileId());
    QVERIFY(service->profiles().isEmpty());
    QVERIFY(!service->isKidsActive());
    // Sign-out empties what is in memory but leaves the preference, which is what lets the next
    // load find p3 again.
    QCOMPARE(IsolatedPreferences::read(kKey), u"p3"_s);
    // Nothing is active any more, so a second call changes nothing and must stay silent.
    service->clear();
    QCOMPARE(changed.count(), 1);

    // After the next sign-in the remembered profile comes back.
    QCoro::waitFor(load());
    QCOMPARE(activeId(), u"p3"_s);
    QVERIFY(service->isKidsActive());
}

QTEST_GUILESS_MAIN(TestProfileService)
#include "tst_ProfileService.moc"
