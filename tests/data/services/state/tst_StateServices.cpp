// The four state services against zentu-devserver on 127.0.0.1: profiles, history and
// watchlist mirrored to the service and brought back by synchronisation, recommendations
// from the service's catalogue, and the local stores surviving a restart of the program
// (this test runs itself twice more as child processes, sharing one preferences directory).
#include "IsolatedPreferences.h"
#include "RecordFields.h"
#include "TaskWaiting.h"

#include "ApiConstantsTesting.h"
#include "ApiError.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "BackgroundCall.h"
#include "CoroutineWaiting.h"
#include "DevServerProcess.h"
#include "LibrarySync.h"
#include "ProfileService.h"
#include "RecommendationService.h"
#include "WatchHistoryService.h"
#include "WatchlistService.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QProcess>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// Set only in the child processes of storesSurviveARestart.
const char *const kChildPreferences = "ZENTU_STATE_CHILD_PREFERENCES";
// The service runs in the parent process, so a child can learn its address and token only through
// these variables.
const char *const kChildBaseUrl = "ZENTU_STATE_CHILD_BASE_URL";
const char *const kChildToken = "ZENTU_STATE_CHILD_TOKEN";

// Tests presence, not content: even an empty value makes this process a child.
bool isChild() {
    return qEnvironmentVariableIsSet(kChildPreferences);
}

// The duration is fixed at 600'000, so the position sets the share: 60'000 is 10 %, 200'000 a
// third and 599'000 nearly the end. Designated initialisers must keep the order in which
// PlaybackProgress declares its fields.
PlaybackProgress playbackOf(const MediaItem &item, qint64 position) {
    return PlaybackProgress{.mediaId = item.id,
                            .title = item.title,
                            .type = item.type,
                            .imageUrl = item.imageUrl,
                            .bannerUrl = item.bannerUrl,
                            .episodeTitle = std::nullopt,
                            .rawUrl = u"raw-"_s + item.id,
                            .positionMillis = position,
                            .durationMillis = 600'000,
                            .genres = item.genres};
}

// The service's own copy of the active profile's lists.
QStringList serviceHistory() {
    // Asks the service itself and not the local store. Each call is a new request, so QTRY_COMPARE
    // can poll it until a mirror call has arrived. Without an active profile the id would be
    // empty, so callers load the profiles first.
    const auto id = ProfileService::instance()->activeProfileId().value_or(QString());
    return fieldOf(waitForTask(ApiService::instance()->getProfileHistory(id)),
                   &WatchHistoryItem::mediaId);
}

QStringList serviceWatchlist() {
    const auto id = ProfileService::instance()->activeProfileId().value_or(QString());
    return fieldOf(waitForTask(ApiService::instance()->getProfileWatchlist(id)), &MediaItem::id);
}

} // namespace

// One executable plays two roles. A normal run executes the parent slots and skips the child ones;
// storesSurviveARestart() starts the program again with one slot name, and isChild() then reverses
// the choice. Each parent slot starts its own service through startServer() after init() has
// cleared the previous state.
class TestStateServices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void profilesAgainstTheService();
    void historyAndWatchlistRoundTrip();
    void listsKeptWithoutAProfileMoveToTheFirstProfileOnce();
    void recommendationsFromTheCatalogue();
    void storesSurviveARestart();

    // Run only as child processes of storesSurviveARestart.
    void childWrites();
    void childReads();

private:
    bool startServer();

    // Stays null in a child process, which is how init() knows not to clear the shared directory.
    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    // Declared after the server so that it is destroyed before it; init() releases the two in the
    // same order.
    std::unique_ptr<ApiTestEnvironment> m_env;
};

// Qt Test runs this in the children too, ahead of the requested slot, so the parent's directory is
// in place before any service is used.
void TestStateServices::initTestCase() {
    if (isChild()) {
        // The parent's directory, so that both runs share one preferences file.
        ApiTestEnvironment::isolatePreferences(qEnvironmentVariable(kChildPreferences));
    } else {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
    }
}

void TestStateServices::init() {
    // In a child there is nothing to reset here. Clearing the file would wipe what childWrites()
    // stored before childReads() could look at it.
    if (m_preferences)
        m_preferences->reset();
    m_env.reset();
    m_server.reset();
}

// Returns a bool because a QVERIFY inside a helper leaves only the helper. The slots wrap the call
// in their own QVERIFY, which ends the test if the service is not up.
bool TestStateServices::startServer() {
    m_server = std::make_unique<DevServerProcess>();
    if (!m_server->start()) {
        qWarning() << "zentu-devserver did not start:" << m_server->errorString();
        return false;
    }
    m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
    // Address and token are taken from the running process, so both lines belong after a
    // successful start().
    ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    m_env->setToken(m_server->demoToken());
    return true;
}

void TestStateServices::profilesAgainstTheService() {
    if (isChild())
        QSKIP("parent only");
    QVERIFY(startServer());
    ProfileService *service = ProfileService::instance();

    const QList<AccountProfile> profiles = waitForTask(service->loadProfiles());
    QCOMPARE(profiles.size(), 3);
    // With no earlier choice stored, loading makes the first profile active.
    QCOMPARE(service->activeProfileId(), profiles.first().id);
    const auto kids = std::find_if(profiles.cbegin(), profiles.cend(),
                                   [](const AccountProfile &p) { return p.isKids; });
    // The account must already have its children's profile, since the refusal expected further
    // down depends on it. It also guards against an account without one.
    QVERIFY(kids != profiles.cend());

    // The padded name shows that the spaces are trimmed on the way: the profile comes back as
    // "Invitado".
    const auto created =
        waitForTask(service->createProfile(u"ra_solar"_s, false, u"  Invitado "_s));
    QVERIFY(created);
    QCOMPARE(created->name, u"Invitado"_s);
    QCOMPARE(service->profiles().size(), 4);

    // The service's refusal reaches the caller with its own text; nothing changes here.
    const auto refused =
        waitForError<ApiError>(service->createProfile(u"kids_sparkle"_s, true, u"Otro niño"_s));
    QVERIFY(refused);
    QCOMPARE(refused->message(), u"Solo se permite un perfil infantil por cuenta"_s);
    QCOMPARE(service->profiles().size(), 4);

    // The new profile is made active first, so that the update and the deletion below both hit the
    // active one.
    service->setActiveProfile(*created);
    const auto updated =
        waitForTask(service->updateProfile(created->id, u"osiris_emerald"_s, false, u"Invitada"_s));
    QVERIFY(updated);
    // Read through activeProfile(), so a rename that changed only the list and left an old copy
    // active would fail.
    QCOMPARE(service->activeProfile()->name, u"Invitada"_s);

    QVERIFY(waitForTask(service->deleteProfile(created->id)));
    QCOMPARE(service->profiles().size(), 3);
    // Deleting the active profile hands over to the first one instead of leaving none active.
    QCOMPARE(service->activeProfileId(), profiles.first().id);
    // A fresh load shows that the deletion reached the service and not just the local list.
    QCOMPARE(waitForTask(service->loadProfiles()).size(), 3);
}

// What was kept without a profile (progress saved while no profile was active, a guest's
// list) goes into the first profile synchronised on this device, and to the service, once.
void TestStateServices::listsKeptWithoutAProfileMoveToTheFirstProfileOnce() {
    if (isChild())
        QSKIP("parent only");
    QVERIFY(startServer());
    // Distinct titles keep the steps apart: [0] goes into the history, [1] into the watchlist, and
    // [2] is saved later while signed out.
    const QList<MediaItem> movies =
        waitForTask(ApiService::instance()->getContents(u"movie"_s, 4, false));
    QCOMPARE(movies.size(), 4);
    WatchHistoryService *history = WatchHistoryService::instance();
    WatchlistService *watchlist = WatchlistService::instance();

    // No profile yet: the bare keys, and nothing sent.
    QVERIFY(!ProfileService::instance()->hasActiveProfile());
    history->saveProgress(playbackOf(movies[0], 60'000));
    watchlist->addToWatchlist(movies[1]);
    // Checked straight after the two writes: without a profile there is no one to mirror to, so no
    // call may even have been started.
    QCOMPARE(BackgroundCall::inFlight(), 0);
    QCOMPARE(history->getAll(QString()).size(), 1);

    waitForTask(ProfileService::instance()->loadProfiles());
    // Dereferenced without a check: it relies on loadProfiles() having chosen a profile.
    const QString profileId = *ProfileService::instance()->activeProfileId();
    const LibrarySyncResult synced = waitForTask(LibrarySync::instance()->syncActiveProfile());
    QVERIFY(!synced.history.failed && !synced.watchlist.failed);
    // The move is checked in each place it must show: the result of the sync, the service's copy
    // and the store under the profile's id. The position of 60'000 has to survive it.
    QCOMPARE(fieldOf(synced.history.value, &WatchHistoryItem::mediaId), QStringList{movies[0].id});
    QCOMPARE(fieldOf(synced.watchlist.value, &MediaItem::id), QStringList{movies[1].id});
    QCOMPARE(serviceHistory(), QStringList{movies[0].id});
    QCOMPARE(serviceWatchlist(), QStringList{movies[1].id});
    QCOMPARE(history->getAll(profileId).first().positionMillis, 60'000);
    // The lists under the empty id must be gone: they are moved, not copied.
    QVERIFY(history->getAll(QString()).isEmpty());
    QVERIFY(watchlist->getWatchlist(QString()).isEmpty());

    // Once: what is kept without a profile later (signed out) stays there.
    ProfileService::instance()->clear();
    watchlist->addToWatchlist(movies[2]);
    waitForTask(ProfileService::instance()->loadProfiles());
    // The second sync returns only movies[1], and movies[2] is still under the empty id. Moving
    // again would put a later guest's titles into this account's profile.
    const LibrarySyncResult again = waitForTask(LibrarySync::instance()->syncActiveProfile());
    QCOMPARE(fieldOf(again.watchlist.value, &MediaItem::id), QStringList{movies[1].id});
    QCOMPARE(fieldOf(watchlist->getWatchlist(QString()), &MediaItem::id),
             QStringList{movies[2].id});
}

void TestStateServices::historyAndWatchlistRoundTrip() {
    if (isChild())
        QSKIP("parent only");
    QVERIFY(startServer());
    waitForTask(ProfileService::instance()->loadProfiles());
    const QList<MediaItem> movies =
        waitForTask(ApiService::instance()->getContents(u"movie"_s, 3, false));
    QCOMPARE(movies.size(), 3);
    WatchHistoryService *history = WatchHistoryService::instance();
    WatchlistService *watchlist = WatchlistService::instance();

    // Mirror calls are not ordered with one another: one at a time keeps the service's
    // order (newest first) the same as the local one.
    history->saveProgress(playbackOf(movies[0], 120'000));
    // Waits for the first mirror call to land before the next save, so the service sees the two in
    // the order they were made.
    QTRY_COMPARE(serviceHistory().size(), 1);
    history->saveProgress(playbackOf(movies[1], 30'000));
    watchlist->addToWatchlist(movies[2]);
    QTRY_COMPARE(serviceHistory().size(), 2);
    QTRY_COMPARE(serviceWatchlist(), QStringList{movies[2].id});

    // Another device: nothing stored locally, everything comes back from the service.
    const QList<WatchHistoryItem> before = history->getAll();
    // Only the local side is emptied; the service keeps its lists. The list in "before" had to be
    // taken earlier, as getAll() finds nothing after this.
    m_preferences->reset();
    // The reset forgets the profiles as well, so they are loaded again, which makes the first one
    // active as before. The empty history on the next line shows that loading profiles alone does
    // not fetch the lists.
    waitForTask(ProfileService::instance()->loadProfiles());
    QVERIFY(history->getAll().isEmpty());
    const QList<WatchHistoryItem> synced = waitForTask(history->syncWithServer());
    QCOMPARE(fieldOf(synced, &WatchHistoryItem::mediaId),
             fieldOf(before, &WatchHistoryItem::mediaId));
    QCOMPARE(fieldOf(history->getAll(), &WatchHistoryItem::mediaId),
             fieldOf(before, &WatchHistoryItem::mediaId));
    // Ids alone would not be enough: the position and the genres must make the round trip too.
    QCOMPARE(synced.first().positionMillis, before.first().positionMillis);
    QCOMPARE(synced.first().genres, before.first().genres);
    const QList<MediaItem> syncedList = waitForTask(watchlist->syncWithServer());
    QCOMPARE(syncedList.size(), 1);
    // Compares whole items, so a field lost on the way to the service or back fails here.
    QVERIFY(syncedList.first() == movies[2]);
    QVERIFY(watchlist->isInWatchlist(movies[2].id));

    // Finishing a title and removing from the list reach the service too.
    history->saveProgress(playbackOf(movies[1], 599'000));
    // 599'000 of 600'000 is 99.8 %, which counts as finished: the entry is removed rather than
    // updated, leaving only movies[0].
    QCOMPARE(history->getAll().size(), 1);
    // The title is in the list at this point, so the toggle removes it.
    watchlist->toggleWatchlist(movies[2]);
    QTRY_COMPARE(serviceHistory(), QStringList{movies[0].id});
    QTRY_COMPARE(serviceWatchlist(), QStringList());
    history->clearAll();
    QTRY_COMPARE(serviceHistory(), QStringList());
}

void TestStateServices::recommendationsFromTheCatalogue() {
    if (isChild())
        QSKIP("parent only");
    QVERIFY(startServer());
    ApiService *api = ApiService::instance();
    const QList<AccountProfile> profiles = waitForTask(ProfileService::instance()->loadProfiles());
    QList<MediaItem> pool = waitForTask(api->getContents(u"movie"_s, 30, false));
    pool += waitForTask(api->getContents(u"series"_s, 30, false));
    pool += waitForTask(api->getContents(u"anime"_s, 30, false));
    // The pool must be larger than one row, or the size check below could not show that the row is
    // cut.
    QVERIFY(pool.size() > RecommendationService::kRowSize);

    WatchlistService::instance()->addToWatchlist(pool[3]);
    // No wait for the mirror calls is needed here: getRecommendations() answers at once from the
    // local lists.
    WatchHistoryService::instance()->saveProgress(playbackOf(pool[5], 200'000));
    const QList<MediaItem> row = RecommendationService::instance()->getRecommendations(pool).items;
    QCOMPARE(row.size(), RecommendationService::kRowSize);
    QVERIFY(!fieldOf(row, &MediaItem::id).contains(pool[3].id));
    QVERIFY(!fieldOf(row, &MediaItem::id).contains(pool[5].id));

    // There is no break, so the last children's profile would win, but the service permits one per
    // account. If none were found, the isKidsActive() check below would stop the test.
    for (const AccountProfile &profile : profiles) {
        if (profile.isKids)
            ProfileService::instance()->setActiveProfile(profile);
    }
    QVERIFY(ProfileService::instance()->isKidsActive());
    const QList<MediaItem> kidsRow =
        RecommendationService::instance()->getRecommendations(pool).items;
    // An empty row would pass the loop below without checking anything.
    QVERIFY(!kidsRow.isEmpty());
    for (const MediaItem &item : kidsRow)
        QVERIFY2(item.isAnimated(), qPrintable(item.title));
}

void TestStateServices::storesSurviveARestart() {
    if (isChild())
        QSKIP("parent only");
    QVERIFY(startServer());
    // Runs one slot of this same executable in a new process and waits for it, so nothing held in
    // memory can pass from one run to the next.
    auto runChild = [this](const QString &function) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // This variable is what makes the new process a child. Without it the requested slot would
        // skip itself, and a skipped slot still exits with 0, so the run would pass without
        // testing anything.
        environment.insert(QString::fromLatin1(kChildPreferences), m_preferences->path());
        environment.insert(QString::fromLatin1(kChildBaseUrl), m_server->baseUrl());
        environment.insert(QString::fromLatin1(kChildToken), m_server->demoToken());
        child.setProcessEnvironment(environment);
        // Both output channels are merged so that readAll() returns the child's complete report
        // after a failure.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {function});
        // A child that hangs is ended by the test's own time-out.
        child.waitForFinished(-1);
        // Both parts are needed: a crash shows in the exit status, failed checks in the exit code,
        // which Qt Test makes non-zero.
        const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        if (!passed)
            qWarning().noquote() << child.readAll();
        return passed;
    };
    // Order matters: childReads() looks for what childWrites() left, and a failed QVERIFY here
    // returns before the second run starts.
    QVERIFY(runChild(u"childWrites"_s));
    QVERIFY(runChild(u"childReads"_s));
}

void TestStateServices::childWrites() {
    if (!isChild())
        QSKIP("child process only");
    ApiTestEnvironment env;
    ApiConstantsTesting::setBaseUrl(qEnvironmentVariable(kChildBaseUrl));
    env.setToken(qEnvironmentVariable(kChildToken));
    ProfileService *profiles = ProfileService::instance();
    const QList<AccountProfile> list = waitForTask(profiles->loadProfiles());
    QCOMPARE(list.size(), 3);
    // The second profile, so that the next run must remember it to find these lists.
    profiles->setActiveProfile(list.at(1));
    const QList<MediaItem> series =
        waitForTask(ApiService::instance()->getContents(u"series"_s, 10, false));
    // Seasons of one show come back as one title, so ask for more than needed.
    QVERIFY(series.size() >= 2);
    // The saves come after setActiveProfile(), so they are stored under the second profile and
    // mirrored to it.
    WatchHistoryService::instance()->saveProgress(playbackOf(series[0], 45'000));
    WatchlistService::instance()->addToWatchlist(series[1]);
    // Both mirror calls must have landed before the service is emptied. One arriving after the
    // clean-up would put its title back, and the next run could then get it from the service.
    QTRY_COMPARE(serviceHistory(), QStringList{series[0].id});
    QTRY_COMPARE(serviceWatchlist(), QStringList{series[1].id});
    // Leave the service with nothing, so the next run can only have read the local stores.
    QVERIFY(waitForTask(ApiService::instance()->clearProfileHistory(list.at(1).id)));
    QVERIFY(waitForTask(
        ApiService::instance()->removeFromProfileWatchlist(list.at(1).id, series[1].id)));
}

void TestStateServices::childReads() {
    if (!isChild())
        QSKIP("child process only");
    ApiTestEnvironment env;
    ApiConstantsTesting::setBaseUrl(qEnvironmentVariable(kChildBaseUrl));
    env.setToken(qEnvironmentVariable(kChildToken));
    ProfileService *profiles = ProfileService::instance();
    // A new process has no active profile until the profiles are loaded, even though the earlier
    // choice is on disk.
    QVERIFY(!profiles->activeProfileId());

    const QList<AccountProfile> list = waitForTask(profiles->loadProfiles());
    // The first profile would be the default, so getting the second one shows that the choice was
    // remembered.
    QCOMPARE(profiles->activeProfileId(), list.at(1).id);
    // The same request as in childWrites(), so series[0] and series[1] stand for the titles saved
    // there.
    const QList<MediaItem> series =
        waitForTask(ApiService::instance()->getContents(u"series"_s, 10, false));
    // The service holds nothing now: a sync keeps what this device stored.
    waitForTask(WatchHistoryService::instance()->syncWithServer());
    // Syncing against an empty service must not be taken as an order to delete: the entries read
    // below have to be the ones from disk.
    waitForTask(WatchlistService::instance()->syncWithServer());
    const QList<WatchHistoryItem> entries = WatchHistoryService::instance()->getAll();
    QCOMPARE(fieldOf(entries, &WatchHistoryItem::mediaId), QStringList{series[0].id});
    // The position written by the earlier process, so the stored entry itself survived and not
    // just its id.
    QCOMPARE(entries.first().positionMillis, qint64(45'000));
    const QList<MediaItem> saved = WatchlistService::instance()->getWatchlist();
    QCOMPARE(saved.size(), 1);
    QVERIFY(saved.first() == series[1]);
}

// The generated main() also reads slot names from the command line, which runChild() relies on to
// run a single one.
QTEST_GUILESS_MAIN(TestStateServices)
#include "tst_StateServices.moc"
