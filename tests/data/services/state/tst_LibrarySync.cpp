// The synchronisation of a profile's history and watchlist against a scripted service on
// 127.0.0.1: requests that come together share one round trip, and the lists kept without a
// profile stay kept until the service has taken every one of their entries.
#include "ApiTestEnvironment.h"
#include "IsolatedPreferences.h"
#include "LibrarySync.h"
#include "PlaybackProgress.h"
#include "ProfileService.h"
#include "RecordFields.h"
#include "TaskWaiting.h"
#include "WatchHistoryService.h"
#include "WatchlistService.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

PlaybackProgress watched(const QString &mediaId) {
    PlaybackProgress progress;
    progress.mediaId = mediaId;
    progress.title = u"Título"_s;
    progress.rawUrl = u"raw-"_s + mediaId;
    progress.positionMillis = 30'000;
    progress.durationMillis = 3'600'000;
    return progress;
}

int countOf(const ScriptedHttpServer &server, const QByteArray &method, const QByteArray &suffix) {
    int found = 0;
    for (const RecordedRequest &request : server.requests()) {
        if (request.method == method && request.path.endsWith(suffix))
            ++found;
    }
    return found;
}

} // namespace

class TestLibrarySync : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;

    static void activate(const QString &id) {
        AccountProfile profile;
        profile.id = id;
        ProfileService::instance()->setActiveProfile(profile);
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
    }

    void init() { m_preferences->reset(); }

    // Start-up, a sign-in and a profile change all ask at once: one request per list, and
    // every caller gets the same answer.
    void requestsThatComeTogetherShareOneRoundTrip() {
        ApiTestEnvironment env;
        env.setToken(u"tok"_s);
        env.server().setHandler([](const RecordedRequest &request) {
            if (request.path.endsWith("/history"))
                return ScriptedResponse::json(200, R"({"history": []})").withDelay(150);
            return ScriptedResponse::json(200, R"({"watchlist": []})").withDelay(150);
        });
        activate(u"p1"_s);
        // The lists kept without a profile were taken over already.
        IsolatedPreferences::write(QString::fromLatin1(LibrarySync::kAdoptedKey), u"p0"_s);
        auto first = LibrarySync::instance()->syncActiveProfile();
        auto second = LibrarySync::instance()->syncActiveProfile();
        auto third = LibrarySync::instance()->syncActiveProfile();
        const LibrarySyncResult a = waitForTask(std::move(first));
        const LibrarySyncResult b = waitForTask(std::move(second));
        const LibrarySyncResult c = waitForTask(std::move(third));
        QVERIFY(!a.history.failed && !b.history.failed && !c.watchlist.failed);
        QCOMPARE(countOf(env.server(), "GET", "/history"), 1);
        QCOMPARE(countOf(env.server(), "GET", "/watchlist"), 1);

        // Once it ended, the next request goes to the service again.
        waitForTask(LibrarySync::instance()->syncActiveProfile());
        QCOMPARE(countOf(env.server(), "GET", "/history"), 2);
    }

    // The service refuses part of the lists kept without a profile: they stay kept, and the
    // next synchronisation sends them again without listing anything twice.
    void unsentEntriesAreSentAgainLater() {
        ApiTestEnvironment env;
        env.setToken(u"tok"_s);
        bool refuse = true;
        env.server().setHandler([&refuse](const RecordedRequest &request) {
            if (request.method == "POST")
                return ScriptedResponse::json(refuse ? 503 : 200, R"({"success": true})");
            if (request.path.endsWith("/history"))
                return ScriptedResponse::json(200, R"({"history": []})");
            return ScriptedResponse::json(200, R"({"watchlist": []})");
        });
        WatchHistoryService::instance()->saveProgress(watched(u"m1"_s));
        WatchHistoryService::instance()->saveProgress(watched(u"m2"_s));
        activate(u"p1"_s);

        const LibrarySyncResult refused = waitForTask(LibrarySync::instance()->syncActiveProfile());
        QCOMPARE(fieldOf(refused.history.value, &WatchHistoryItem::mediaId),
                 (QStringList{u"m2"_s, u"m1"_s}));
        QCOMPARE(WatchHistoryService::instance()->getAll(QString()).size(), 2);
        QVERIFY(!IsolatedPreferences::contains(QString::fromLatin1(LibrarySync::kAdoptedKey)));

        refuse = false;
        const LibrarySyncResult sent = waitForTask(LibrarySync::instance()->syncActiveProfile());
        QCOMPARE(fieldOf(sent.history.value, &WatchHistoryItem::mediaId),
                 (QStringList{u"m2"_s, u"m1"_s}));
        QVERIFY(WatchHistoryService::instance()->getAll(QString()).isEmpty());
        QCOMPARE(IsolatedPreferences::read(QString::fromLatin1(LibrarySync::kAdoptedKey)), u"p1"_s);
        // Oldest first, so the service keeps them newest first.
        QList<QByteArray> posted;
        for (const RecordedRequest &request : env.server().requests()) {
            if (request.method == "POST")
                posted.append(request.body);
        }
        QCOMPARE(posted.size(), 4);
        QVERIFY(posted.at(2).contains("m1") && posted.at(3).contains("m2"));
    }
};

QTEST_GUILESS_MAIN(TestLibrarySync)
#include "tst_LibrarySync.moc"
