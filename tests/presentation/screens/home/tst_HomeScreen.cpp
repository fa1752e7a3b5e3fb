// The home screen's logic against zentu-devserver on 127.0.0.1: what a guest and a
// signed-in viewer get, a profile change reloading the rows, coming back from a title's page
// or removing a history entry refreshing the personal rows, and a sign-out on the account
// page leaving a guest's home behind it.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "DevServerProcess.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "ProfileService.h"
#include "TaskWaiting.h"
#include "WatchHistoryService.h"

#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// An empty list passes too, so this says that nothing unsuitable is present, not that the row has
// titles.
bool allAnimated(const QList<MediaItem> &items) {
    return std::all_of(items.cbegin(), items.cend(),
                       [](const MediaItem &item) { return item.isAnimated(); });
}

} // namespace

// One development server runs for the whole class, while preferences are reset and the API
// environment is rebuilt for each test. The profile, history and navigation services are reached
// through instance(), so each test has to leave them in a state the next can start from.
class TestHomeScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Started once in initTestCase and shared by the tests, so what one viewer saves on the server
    // can still be there for a later test.
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;

    // Opens a screen and waits until every load it started has settled: a signed-in
    // opening loads three times (the profile load's change notice starts one at once and
    // one after its syncs, and the opening's own load follows its syncs).
    static bool openAndSettle(HomeScreen &screen, int expectedLoads) {
        // The spy exists before open(), so a load that starts inside that call is counted. Waiting
        // for isLoading() alone would not do: a signed-in opening can be idle between two of its
        // three loads, so the number of starts has to be reached as well.
        QSignalSpy started(&screen, &HomeScreen::catalogLoadStarted);
        screen.open();
        return QTest::qWaitFor(
            [&] { return started.count() >= expectedLoads && !screen.isLoading(); }, 30000);
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        // A new environment points the API at its own scripted server, so the development server's
        // address has to be set after it is built; the other way round it would be overwritten.
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    void cleanup() {
        // The navigator outlives each test. Pages left open by a test that stopped halfway would
        // change the depth and the top page seen by the next one, so they go while the environment
        // still exists.
        PageNavigator::instance()->popToHome();
        m_env.reset();
    }

    void cleanupTestCase() { m_server.reset(); }

    void guestSeesTheCatalogueOnly() {
        HomeScreen screen;
        // Without a token there is no profile load and no sync to trigger further loads, so one
        // start is enough.
        QVERIFY(openAndSettle(screen, 1));
        QVERIFY(!screen.hasError());
        QVERIFY(!screen.isSignedIn());
        QVERIFY(!screen.heroItems().isEmpty());
        QVERIFY(!screen.top10Items().isEmpty());
        // First page of 30, cut to 15 per shelf.
        QCOMPARE(screen.movies().size(), HomeScreen::kShelfSize);
        // The size of these two shelves depends on how many titles the service has, so only the
        // upper limit is checked, unlike the movies, which fill theirs.
        QVERIFY(!screen.series().isEmpty() && screen.series().size() <= HomeScreen::kShelfSize);
        QVERIFY(!screen.anime().isEmpty() && screen.anime().size() <= HomeScreen::kShelfSize);
        QVERIFY(screen.recommendations().isEmpty());
        QVERIFY(screen.continueWatching().isEmpty());
    }

    void signedInViewerGetsPersonalRowsAndKidsRowsOnChange() {
        m_env->setToken(m_server->demoToken());
        HomeScreen screen;
        QVERIFY(openAndSettle(screen, 3));
        QVERIFY(screen.isSignedIn());
        QVERIFY(ProfileService::instance()->hasActiveProfile());
        QVERIFY(!ProfileService::instance()->isKidsActive());
        QVERIFY(screen.showRecommendations());
        // The adult row must contain a live-action title to begin with, or finding only animated
        // ones after the change would prove nothing.
        QVERIFY(!allAnimated(screen.movies()));

        // Choosing the kids profile elsewhere: a reload starts at once, and one more after
        // both syncs.
        const QList<AccountProfile> profiles = ProfileService::instance()->profiles();
        const auto kids = std::find_if(profiles.cbegin(), profiles.cend(),
                                       [](const AccountProfile &p) { return p.isKids; });
        QVERIFY(kids != profiles.cend());
        QSignalSpy started(&screen, &HomeScreen::catalogLoadStarted);
        QSignalSpy finished(&screen, &HomeScreen::catalogLoadFinished);
        ProfileService::instance()->setActiveProfile(*kids);
        // No event loop runs between the profile change and this check, so the first reload has to
        // start inside setActiveProfile() itself.
        QCOMPARE(started.count(), 1);
        QVERIFY(screen.isLoading());
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 20000);
        // A third, unwanted load would need a moment to show up; the pause gives it one before the
        // count is checked again.
        QTest::qWait(200);
        QCOMPARE(started.count(), 2);
        // Two loads start but only one finish is required, so the test does not depend on the
        // first one completing once the second has begun.
        QVERIFY(finished.count() >= 1);

        QVERIFY(screen.isKids());
        QCOMPARE(screen.moviesTitle(), u"Películas Animadas"_s);
        QVERIFY(allAnimated(screen.heroItems()));
        QVERIFY(allAnimated(screen.top10Items()));
        QVERIFY(allAnimated(screen.movies()));
        QVERIFY(allAnimated(screen.series()));
        QVERIFY(allAnimated(screen.recommendations()));
        // The service is asked directly for its list, since the anime row is not filtered and only
        // the shelf limit may shorten it: 30 titles would give 15, and 8 would give 8.
        const QList<MediaItem> anime =
            QCoro::waitFor(ApiService::instance()->getContents(u"anime"_s, 30, true));
        QCOMPARE(screen.anime().size(), std::min<qsizetype>(anime.size(), HomeScreen::kShelfSize));
    }

    void returningFromATitleAndRemovingRefreshContinueWatching() {
        m_env->setToken(m_server->demoToken());
        HomeScreen screen;
        QVERIFY(openAndSettle(screen, 3));
        const MediaItem movie = screen.movies().first();
        // The film must not be in the row yet, or finding it there after the return would not show
        // that anything was refreshed.
        QVERIFY(std::none_of(screen.continueWatching().cbegin(), screen.continueWatching().cend(),
                             [&](const WatchHistoryItem &e) { return e.mediaId == movie.id; }));

        screen.openDetail(QVariant::fromValue(movie));
        // The title's page has to be on top before the pop further down, otherwise there would be
        // nothing to return from.
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kTitlePage);
        // Watched a while on the title's page.
        WatchHistoryService::instance()->saveProgress(
            PlaybackProgress{.mediaId = movie.id,
                             .title = movie.title,
                             .type = movie.type,
                             .imageUrl = movie.imageUrl,
                             .bannerUrl = movie.bannerUrl,
                             .episodeTitle = std::nullopt,
                             .rawUrl = u"raw-"_s + movie.id,
                             .positionMillis = 90'000,
                             .durationMillis = 600'000,
                             .genres = movie.genres});
        // Created only now, so the refreshes of the opening are not mistaken for the one caused by
        // coming back.
        QSignalSpy refreshed(&screen, &HomeScreen::userDataRefreshed);
        PageNavigator::instance()->pop();
        QVERIFY(refreshed.wait(10000));
        QVERIFY(!screen.continueWatching().isEmpty());
        // A copy is taken because the removal below changes the list it comes from. The entry
        // saved last is expected in first place.
        const WatchHistoryItem entry = screen.continueWatching().first();
        QCOMPARE(entry.mediaId, movie.id);

        screen.removeFromHistory(QVariant::fromValue(entry));
        QTRY_VERIFY(std::none_of(screen.continueWatching().cbegin(),
                                 screen.continueWatching().cend(),
                                 [&](const WatchHistoryItem &e) { return e.mediaId == movie.id; }));
    }

    void signingOutOnTheAccountPageLeavesAGuestHome() {
        m_env->setToken(m_server->demoToken());
        HomeScreen screen;
        QVERIFY(openAndSettle(screen, 3));
        QVERIFY(screen.isSignedIn());
        QVERIFY(screen.showRecommendations());

        screen.openProfile();
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kAccountPage);
        // What the account page's "Cerrar Sesión" does.
        waitForTask(ApiService::instance()->clearToken());
        // Token and profile are both gone before the pop, because the refresh on return reads the
        // account state as it is at that moment.
        ProfileService::instance()->clear();
        QSignalSpy refreshed(&screen, &HomeScreen::userDataRefreshed);
        PageNavigator::instance()->pop();
        // Testing the spy's content also accepts a signal sent during pop() itself; wait() would
        // only notice one sent after it was called.
        QTRY_VERIFY_WITH_TIMEOUT(!refreshed.isEmpty(), 10000);
        QVERIFY(!screen.isSignedIn());
        QVERIFY(!screen.showRecommendations());
        QVERIFY(screen.continueWatching().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHomeScreen)
#include "tst_HomeScreen.moc"
