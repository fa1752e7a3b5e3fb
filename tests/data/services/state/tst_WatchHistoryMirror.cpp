// The watch history against a scripted service on 127.0.0.1: every change is mirrored in
// the background (the local list is written before anything is answered), what each change
// sends, and synchronisation, where the service's non-empty copy replaces the local list.
#include "IsolatedPreferences.h"
#include "MirrorTesting.h"
#include "RecordFields.h"

#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "BackgroundCall.h"
#include "ProfileService.h"
#include "WatchHistoryService.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <nlohmann/json.hpp>

// Lets a ScriptedResponse be a column of sync_data and be fetched again in sync. The macro has to
// stand outside every namespace, before the first use of the type in a QVariant.
Q_DECLARE_METATYPE(zentu::test::ScriptedResponse)

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// In milliseconds, and the duration of each entry built here, so positions are judged against it:
// 1500 counts as barely started, kHour - 1000 as finished, and 42'000 lies in between.
constexpr qint64 kHour = 3'600'000;

// The title holds a non-ASCII letter on purpose of nothing but text: it has to come through both
// the stored and the sent JSON unchanged for the two to compare equal.
PlaybackProgress playback(const QString &mediaId, const QString &rawUrl, qint64 position) {
    PlaybackProgress progress;
    progress.mediaId = mediaId;
    progress.title = u"Título"_s;
    progress.rawUrl = rawUrl;
    progress.positionMillis = position;
    progress.durationMillis = kHour;
    progress.genres = {u"Drama"_s};
    return progress;
}

// The JSON of a list of n entries m<first>..m<first+n-1>, as the service sends it.
QByteArray historyBody(int first, int n) {
    // ordered_json keeps the keys in the order they are inserted, and the array keeps the entries
    // in the order of their numbers: historyBody(7, 3) lists m7, m8, m9.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int i = first; i < first + n; ++i) {
        WatchHistoryItem entry;
        entry.mediaId = u"m%1"_s.arg(i);
        entry.rawUrl = u"raw%1"_s.arg(i);
        entry.positionMillis = 10'000;
        entry.durationMillis = kHour;
        // The same time for each entry, so the times give no order of their own; the order the
        // tests expect is that of the array.
        entry.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(10, 0));
        list.push_back(entry.toJson());
    }
    // A braced list of pairs that each begin with a string becomes an object, so this is
    // {"history": [...]} and not a nested array.
    nlohmann::ordered_json body = {{"history", list}};
    return QByteArray::fromStdString(body.dump());
}

// The stored form is the bare array, without the "history" wrapper of the service's answer. Taking
// it out of historyBody keeps both forms in step: localList(1, 3) is the array of m1, m2 and m3.
QString localList(int first, int n) {
    return QString::fromUtf8(
        QJsonDocument(
            QJsonDocument::fromJson(historyBody(first, n)).object().value(u"history"_s).toArray())
            .toJson(QJsonDocument::Compact));
}

ScriptedResponse ok() {
    return ScriptedResponse::json(200, R"({"success": true})");
}

} // namespace

class TestWatchHistoryMirror : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void saveIsMirroredWithoutWaiting();
    void changesSendWhatTheyChange_data();
    void changesSendWhatTheyChange();
    void sync_data();
    void sync();
    void syncKeepsEveryRemoteEntryUntilTheNextSave();
    void syncWritesForTheProfileThatAsked();

private:
    // Made once in initTestCase and shared by the tests, so whatever one test stores is there
    // until init resets it.
    std::unique_ptr<IsolatedPreferences> m_preferences;
};

void TestWatchHistoryMirror::initTestCase() {
    m_preferences = std::make_unique<IsolatedPreferences>();
    QVERIFY(m_preferences->isValid());
}

// Qt Test calls this before each test function and before each data row as well, so rows that
// write the same key don't build on one another.
void TestWatchHistoryMirror::init() {
    m_preferences->reset();
}

void TestWatchHistoryMirror::saveIsMirroredWithoutWaiting() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    // The service never answers: a save that waited for it would never return.
    env.server().setHandler(
        [](const RecordedRequest &) { return ScriptedResponse::neverAnswer(); });
    activateProfile(u"p1"_s);

    WatchHistoryService::instance()->saveProgress(playback(u"m1"_s, u"raw1"_s, 42'000));
    // Read before the test lets the event loop run, so the entry has to come from the local write
    // and not from an answer.
    const QList<WatchHistoryItem> local = WatchHistoryService::instance()->getAll();
    QCOMPARE(local.size(), 1);

    // Runs the event loop until the background request has arrived; lastRequest has nothing to
    // give before that.
    QTRY_COMPARE(env.server().requestCount(), 1);
    const RecordedRequest request = env.server().lastRequest();
    QCOMPARE(request.method, "POST");
    QCOMPARE(request.path, "/api/user/profiles/p1/history");
    QCOMPARE(request.header("Authorization"), "Bearer tok");
    QCOMPARE(request.header("Content-Type"), "application/json");
    // The wire form is the stored form of the entry.
    const QJsonArray stored =
        QJsonDocument::fromJson(IsolatedPreferences::read(u"zentu_watch_history_v1_p1"_s).toUtf8())
            .array();
    // Compared as parsed objects, so key order and spacing don't matter, but a field missing on
    // either side does.
    QCOMPARE(QJsonDocument::fromJson(request.body).object(), stored.first().toObject());
}

// The change column is a word that the test function turns into a call; expected lists the
// requests as "METHOD path", in order, and is empty where nothing may be sent.
void TestWatchHistoryMirror::changesSendWhatTheyChange_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected");

    const QString p = u"/api/user/profiles/p1/history"_s;
    QTest::newRow("finished: removed under the title id")
        << "p1" << true << "finish m1" << QStringList{"DELETE " + p + "/m1"};
    QTest::newRow("finished without a title id: removed under the address")
        << "p1" << true << "finish-untitled" << QStringList{"DELETE " + p + "/raw-untitled"};
    // Only the service is left alone here: the test still expects m1 to leave the local list.
    QTest::newRow("barely started: nothing sent") << "p1" << true << "start m1" << QStringList();
    QTest::newRow("removeItem: removed under the address")
        << "p1" << true << "remove raw1" << QStringList{"DELETE " + p + "/raw1"};
    QTest::newRow("clearAll: the whole collection")
        << "p1" << true << "clear" << QStringList{"DELETE " + p};
    // Without a profile or a token nothing is sent, yet the test checks the same local result as
    // in the rows above. That gives eight rows, two for each change.
    for (const QString &change : {u"save m1"_s, u"finish m1"_s, u"remove raw1"_s, u"clear"_s}) {
        QTest::addRow("no profile, %s", qPrintable(change))
            << QString() << true << change << QStringList();
        QTest::addRow("no token, %s", qPrintable(change))
            << "p1" << false << change << QStringList();
    }
}

void TestWatchHistoryMirror::changesSendWhatTheyChange() {
    QFETCH(QString, profile);
    QFETCH(bool, signedIn);
    QFETCH(QString, change);
    QFETCH(QStringList, expected);

    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    if (signedIn)
        env.setToken(u"tok"_s);
    env.server().setHandler([](const RecordedRequest &) { return ok(); });
    if (!profile.isEmpty())
        activateProfile(profile);
    // Taken after the profile is activated, since the key follows the active profile; taken
    // earlier, the list would be stored where the calls below don't look.
    const QString key = WatchHistoryService::_getKey();
    IsolatedPreferences::write(key, localList(1, 3));

    WatchHistoryService *history = WatchHistoryService::instance();
    // The ids left after the change, in order. Branches that don't set it expect the list as it
    // was: "save m1" updates an entry that is already at the front.
    QStringList expectedLocal = {u"m1"_s, u"m2"_s, u"m3"_s};
    if (change == u"save m1") {
        history->saveProgress(playback(u"m1"_s, u"raw1"_s, 50'000));
    } else if (change == u"finish m1") {
        // The address differs from the stored raw1, so m1 can only be found by its title id.
        history->saveProgress(playback(u"m1"_s, u"raw1-other-part"_s, kHour - 1000));
        expectedLocal = {u"m2"_s, u"m3"_s};
    } else if (change == u"finish-untitled") {
        // Matches none of the stored entries, so all three stay, while the removal is still sent
        // under the address.
        history->saveProgress(playback(QString(), u"raw-untitled"_s, kHour));
    } else if (change == u"start m1") {
        history->saveProgress(playback(u"m1"_s, u"raw1"_s, 1500));
        expectedLocal = {u"m2"_s, u"m3"_s};
    } else if (change == u"remove raw1") {
        history->removeItem(u"raw1"_s);
        expectedLocal = {u"m2"_s, u"m3"_s};
    } else if (change == u"clear") {
        history->clearAll();
        expectedLocal = {};
    }
    // The local list changed before any answer came back.
    QCOMPARE(fieldOf(history->getAll(), &WatchHistoryItem::mediaId), expectedLocal);
    // The whole list is compared, so one request too many fails as surely as a missing one.
    QCOMPARE(requestsOnceMirrored(env.server()), expected);
}

void TestWatchHistoryMirror::sync_data() {
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<ScriptedResponse>("answer");
    QTest::addColumn<QStringList>("expected");
    // -1: at least one.
    QTest::addColumn<int>("requests");

    // The two lists share no id, so a merge of both would match neither.
    const QStringList local = {u"m1"_s, u"m2"_s};
    const QStringList remote = {u"m7"_s, u"m8"_s, u"m9"_s};
    QTest::newRow("the service's copy replaces the local one")
        << true << ScriptedResponse::json(200, historyBody(7, 3)) << remote << 1;
    QTest::newRow("an empty copy keeps the local one")
        << true << ScriptedResponse::json(200, R"({"history": []})") << local << 1;
    // The body is a sound list, so only the status can be the reason to keep the local one.
    QTest::newRow("a failure keeps the local one")
        << true << ScriptedResponse::json(500, historyBody(7, 3)) << local << 1;
    QTest::newRow("an unreadable copy keeps the local one")
        << true << ScriptedResponse::json(200, R"({"history": [{"positionMillis": "x"}]})") << local
        << 1;
    // The network layer sends a GET again once when the connection drops unanswered.
    QTest::newRow("no connection keeps the local one")
        << true << ScriptedResponse::closeConnection() << local << -1;
    // An answer that would replace the list is waiting, so a request sent by mistake would show in
    // the result too.
    QTest::newRow("without a profile nothing is asked")
        << false << ScriptedResponse::json(200, historyBody(7, 3)) << local << 0;
}

void TestWatchHistoryMirror::sync() {
    QFETCH(bool, withProfile);
    QFETCH(ScriptedResponse, answer);
    QFETCH(QStringList, expected);
    QFETCH(int, requests);

    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().enqueue(answer);
    if (withProfile)
        activateProfile(u"p1"_s);
    IsolatedPreferences::write(WatchHistoryService::_getKey(), localList(1, 2));

    // Runs an event loop until the coroutine has finished, which the scripted server needs to
    // answer at all.
    const QList<WatchHistoryItem> result =
        QCoro::waitFor(WatchHistoryService::instance()->syncWithServer());
    QCOMPARE(fieldOf(result, &WatchHistoryItem::mediaId), expected);
    // The returned list and the stored one are checked apart, as either could be right without the
    // other.
    QCOMPARE(fieldOf(WatchHistoryService::instance()->getAll(), &WatchHistoryItem::mediaId),
             expected);
    if (requests >= 0)
        QCOMPARE(env.server().requestCount(), requests);
    // Also entered for -1, where the count is open but at least one request must have come; with 0
    // there is no last request to look at.
    if (requests != 0) {
        QCOMPARE(env.server().lastRequest().method, "GET");
        QCOMPARE(env.server().lastRequest().path, "/api/user/profiles/p1/history");
    }
}

void TestWatchHistoryMirror::syncKeepsEveryRemoteEntryUntilTheNextSave() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().setHandler([](const RecordedRequest &request) {
        return request.method == "GET" ? ScriptedResponse::json(200, historyBody(1, 40)) : ok();
    });
    activateProfile(u"p1"_s);
    WatchHistoryService *history = WatchHistoryService::instance();

    // Forty entries are more than a save keeps, and the synchronisation stores them uncut.
    QCOMPARE(QCoro::waitFor(history->syncWithServer()).size(), 40);
    QCOMPARE(history->getAll().size(), 40);

    // The save puts its entry in front and cuts the list to 30: "new" and m1 to m29 stay, m30 to
    // m40 go.
    history->saveProgress(playback(u"new"_s, u"raw-new"_s, 10'000));
    const QList<WatchHistoryItem> after = history->getAll();
    QCOMPARE(after.size(), 30);
    QCOMPARE(after.first().mediaId, u"new"_s);
    QCOMPARE(after.last().mediaId, u"m29"_s);
}

void TestWatchHistoryMirror::syncWritesForTheProfileThatAsked() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.setToken(u"tok"_s);
    env.server().enqueue(ScriptedResponse::json(200, historyBody(7, 1)));
    activateProfile(u"p1"_s);

    // The answer can only come once the event loop runs, after the switch below.
    auto sync = WatchHistoryService::instance()->syncWithServer();
    // The synchronisation has started for p1 and is still waiting, so a key worked out only when
    // the answer arrives would be that of p2.
    activateProfile(u"p2"_s);
    QCOMPARE(fieldOf(QCoro::waitFor(std::move(sync)), &WatchHistoryItem::mediaId),
             QStringList{u"m7"_s});
    QCOMPARE(fieldOf(WatchHistoryService::instance()->getAll(u"p1"_s), &WatchHistoryItem::mediaId),
             QStringList{u"m7"_s});
    // Had the answer been stored for the profile active at the end, m7 would be here.
    QVERIFY(WatchHistoryService::instance()->getAll(u"p2"_s).isEmpty());
}

// Sets up a QCoreApplication, which gives the network calls and coroutines their event loop
// without needing a display.
QTEST_GUILESS_MAIN(TestWatchHistoryMirror)
#include "tst_WatchHistoryMirror.moc"
