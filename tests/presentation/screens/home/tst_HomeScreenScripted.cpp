// The home screen's logic against scripted servers: the answers the development service
// never gives (titles the kids filter must remove, empty lists, a failing load, a slow
// answer that arrives after the screen closed), the rows asked for while the app starts, and
// the pages it opens.
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "ProfileService.h"
#include "WatchHistoryService.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// Hero, top ten and the three types, each with one animated and one live-action title.
ScriptedResponse catalogueAnswer(const RecordedRequest &request) {
    const QByteArray target = request.target;
    // Builds a two-title array with the live-action one first, for example "hero-live" then
    // "hero-anim". The fixed order and the identifiers are what the tests compare, and only the
    // second carries the genre "Animación".
    const auto pair = [](const QByteArray &prefix, const QByteArray &type) {
        return "[{\"_id\": \"" + prefix + "-live\", \"title\": \"" + prefix +
               " en vivo\", \"type\": \"" + type + "\", \"genres\": [\"Drama\"]}," +
               "{\"_id\": \"" + prefix + "-anim\", \"title\": \"" + prefix +
               " dibujada\", \"type\": \"" + type + "\", \"genres\": [\"Animación\"]}]";
    };
    if (target.startsWith("/api/hero"))
        return ScriptedResponse::json(200, pair("hero", "movie"));
    if (target.startsWith("/api/top10"))
        return ScriptedResponse::json(200, pair("top", "movie"));
    for (const char *type : {"movie", "series", "anime"}) {
        // The closing '&' makes the type match as a whole value and requires it to be the first
        // parameter with another one after it, as in "/api/contents?type=movie&".
        if (target.startsWith(QByteArray("/api/contents?type=") + type + '&'))
            return ScriptedResponse::json(200, "{\"items\": " + pair(type, type) + "}");
    }
    // Account calls end here too, so with this handler no viewer ever gets account data, whatever
    // token is set.
    return ScriptedResponse::json(404, R"({"error": "no"})");
}

QStringList idsOf(const QList<MediaItem> &items) {
    QStringList ids;
    for (const MediaItem &item : items)
        ids.append(item.id);
    return ids;
}

AccountProfile profile(const QString &id, bool kids) {
    AccountProfile value;
    value.id = id;
    value.name = id;
    value.isKids = kids;
    return value;
}

// It has the signature of a handler, so it can be installed as it is or called from a lambda that
// fails only some of the requests.
ScriptedResponse serverError(const RecordedRequest &) {
    return ScriptedResponse::json(500, R"({"error": "down"})");
}

// The account of a signed-in viewer, for "/api/auth/check".
ScriptedResponse signedInAnswer(const RecordedRequest &request) {
    // The request's token is not looked at: any caller is answered as Lucía. Tests choose between
    // guest and viewer by setting a token or not.
    if (request.target.startsWith("/api/auth/check"))
        return ScriptedResponse::json(
            200, R"({"authenticated": true, "user": {"first_name": "Lucía", "username": "lu"}})");
    if (request.target.startsWith("/api/user/profiles"))
        return ScriptedResponse::json(200, R"({"profiles": [], "history": [], "watchlist": []})");
    return catalogueAnswer(request);
}

// Requests for the rows the server has seen so far.
int catalogueRequests(const ScriptedHttpServer &server, bool kids) {
    int count = 0;
    for (const RecordedRequest &request : server.requests()) {
        // With kids false this counts every "/api/" request that lacks "kids=true", account calls
        // included, so exact numbers only hold for a guest. One catalogue load adds five: hero,
        // top ten and the three types.
        if (request.target.startsWith("/api/") && request.target.contains("kids=true") == kids)
            ++count;
    }
    return count;
}

// Only the loading state is polled, so this has to follow open() or reload(); with no load running
// it returns at once and proves nothing about new rows.
bool waitUntilLoaded(const HomeScreen &screen) {
    return QTest::qWaitFor([&] { return !screen.isLoading(); }, 15000);
}

} // namespace

// Each test gets a fresh scripted server that answers with the full catalogue, and replaces the
// handler when it needs failures, empty lists or delays. The server records its requests, so tests
// can check what was asked as well as what the screen shows.
class TestHomeScreenScripted : public QObject {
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
        // Pages are closed before the new environment is made, so no test starts with another
        // one's page on top.
        PageNavigator::instance()->popToHome();
        m_env = std::make_unique<ApiTestEnvironment>();
        QVERIFY(m_env->isReady());
        m_env->server().setHandler(catalogueAnswer);
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        m_env.reset();
    }

    void rowsFollowTheKidsProfile_data() {
        QTest::addColumn<bool>("kids");
        QTest::newRow("adult profile") << false;
        QTest::newRow("kids profile") << true;
    }

    void rowsFollowTheKidsProfile() {
        QFETCH(bool, kids);
        // The profile is active before the screen exists, so the first load already asks for the
        // right audience and no profile change adds a second load to the count.
        ProfileService::instance()->setActiveProfile(profile(u"p1"_s, kids));
        HomeScreen screen;
        screen.open();
        QVERIFY(waitUntilLoaded(screen));
        QVERIFY(!screen.hasError());
        QCOMPARE(screen.isKids(), kids);

        // The service is asked for the kids catalogue, and whatever it sends that is not
        // animated is still kept off the rows, except in the anime row.
        int catalogueRequests = 0;
        for (const RecordedRequest &request : m_env->server().requests()) {
            if (request.target.startsWith("/api/")) {
                ++catalogueRequests;
                // Every request must carry the flag for a kids profile and none may carry it for
                // an adult one; a single row asked for the wrong audience fails here.
                QCOMPARE(request.target.contains("kids=true"), kids);
            }
        }
        // Hero, top ten, movies, series and anime make five. As every "/api/" request is counted,
        // this also shows that a guest's opening asks for nothing else.
        QCOMPARE(catalogueRequests, 5);
        if (kids) {
            // The scripted server ignores the kids flag and sends both titles each time, so only
            // the screen's own filter can have removed "hero-live".
            QCOMPARE(idsOf(screen.heroItems()), QStringList{u"hero-anim"_s});
            QCOMPARE(idsOf(screen.top10Items()), QStringList{u"top-anim"_s});
            QCOMPARE(idsOf(screen.movies()), QStringList{u"movie-anim"_s});
            QCOMPARE(idsOf(screen.series()), QStringList{u"series-anim"_s});
            QCOMPARE(screen.top10Title(), u"Top 10 Infantil y Animación"_s);
            QCOMPARE(screen.moviesTitle(), u"Películas Animadas"_s);
            QCOMPARE(screen.seriesTitle(), u"Series Animadas"_s);
            QCOMPARE(screen.recommendationsTitle(), u"Para Ti (Animación)"_s);
        } else {
            QCOMPARE(idsOf(screen.heroItems()), (QStringList{u"hero-live"_s, u"hero-anim"_s}));
            QCOMPARE(idsOf(screen.movies()), (QStringList{u"movie-live"_s, u"movie-anim"_s}));
            QCOMPARE(screen.top10Title(), u"Top 10 en ZENTU"_s);
            QCOMPARE(screen.moviesTitle(), u"Películas"_s);
            QCOMPARE(screen.seriesTitle(), u"Series"_s);
            QCOMPARE(screen.recommendationsTitle(), u"Para Ti"_s);
        }
        // Checked for both profiles: the anime row keeps its live-action title even for kids.
        QCOMPARE(idsOf(screen.anime()), (QStringList{u"anime-live"_s, u"anime-anim"_s}));
    }

    // The rows asked for while the app starts, before any screen exists, serve the home
    // page's first load, and only that one.
    void startupRowsServeTheFirstLoadOnce() {
        HomeScreen::prefetchCatalogForStartup();
        // All five requests must have reached the server before the screen opens, so that the
        // unchanged count afterwards means the screen asked for nothing itself.
        QTRY_COMPARE(catalogueRequests(m_env->server(), false), 5);

        HomeScreen screen;
        screen.open();
        QVERIFY(waitUntilLoaded(screen));
        QVERIFY(!screen.hasError());
        QCOMPARE(idsOf(screen.movies()), (QStringList{u"movie-live"_s, u"movie-anim"_s}));
        // Still five although the rows are filled: the load took the answers already asked for.
        QCOMPARE(catalogueRequests(m_env->server(), false), 5);

        screen.reload();
        QVERIFY(waitUntilLoaded(screen));
        // Five from the start and five from the reload. If the startup rows were used again, the
        // count would stay at five and the viewer would see old rows.
        QCOMPARE(catalogueRequests(m_env->server(), false), 10);
    }

    // Rows asked for another service, or for an adult profile when a kids profile is active,
    // are dropped: the first load asks again.
    void startupRowsForAnotherAudienceOrServiceAreNotUsed_data() {
        QTest::addColumn<bool>("otherService");
        QTest::addColumn<bool>("kids");
        // Just one condition differs in each row, so a failure tells which of the two checks,
        // service or audience, let the startup rows through.
        QTest::newRow("another service") << true << false;
        QTest::newRow("kids profile active") << false << true;
    }

    void startupRowsForAnotherAudienceOrServiceAreNotUsed() {
        QFETCH(bool, otherService);
        QFETCH(bool, kids);
        ProfileService::instance()->setActiveProfile(profile(u"p1"_s, kids));
        if (otherService) {
            // Asked of a service that is down: the screen must not show its failure.
            ApiConstantsTesting::setBaseUrl(ApiTestEnvironment::unreachableBaseUrl());
            HomeScreen::prefetchCatalogForStartup();
            // The working address is put back before the screen opens, so the rows were asked of
            // one service and are wanted from another.
            ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        } else {
            HomeScreen::prefetchCatalogForStartup();
            // Counted without the kids flag although the kids profile is already active: the
            // startup request is for the adult catalogue, which is why its rows cannot serve this
            // screen.
            QTRY_COMPARE(catalogueRequests(m_env->server(), false), 5);
        }

        HomeScreen screen;
        screen.open();
        QVERIFY(waitUntilLoaded(screen));
        QVERIFY(!screen.hasError());
        // In the kids case the five earlier adult requests are not counted, because they lack the
        // flag. In the other case the startup requests never reached this server. Either way, five
        // means one complete load by the screen.
        QCOMPARE(catalogueRequests(m_env->server(), kids), 5);
        const QStringList movies =
            kids ? QStringList{u"movie-anim"_s} : QStringList{u"movie-live"_s, u"movie-anim"_s};
        QCOMPARE(idsOf(screen.movies()), movies);
    }

    void guestGetsNoPersonalRowsEvenWithLocalHistory() {
        PlaybackProgress progress;
        progress.mediaId = u"movie-live"_s;
        progress.title = u"Vista a medias"_s;
        progress.rawUrl = u"https://media.example/a.mp4"_s;
        progress.positionMillis = 60'000;
        progress.durationMillis = 600'000;
        WatchHistoryService::instance()->saveProgress(progress);
        // One minute of ten has been watched and the history service does offer the entry, so the
        // empty row below is the screen's choice for a guest and not a lack of data.
        QCOMPARE(WatchHistoryService::instance()->getContinueWatching().size(), 1);
        HomeScreen screen;
        screen.open();
        QVERIFY(waitUntilLoaded(screen));
        QVERIFY(!screen.isSignedIn());
        QVERIFY(screen.continueWatching().isEmpty());
        QVERIFY(screen.recommendations().isEmpty());
        QVERIFY(!screen.showRecommendations());
        QVERIFY(!screen.heroItems().isEmpty());
    }

    void emptyServiceShowsNoRowsAndNoError() {
        // The two kinds of answer differ in shape: contents come as an object with "items", while
        // hero and top ten are bare arrays.
        m_env->server().setHandler([](const RecordedRequest &request) {
            return ScriptedResponse::json(
                200, request.target.startsWith("/api/contents") ? R"({"items": []})" : "[]");
        });
        HomeScreen screen;
        screen.open();
        QVERIFY(waitUntilLoaded(screen));
        // Five successful answers without titles are not a failure, so the retry view must stay
        // away.
        QVERIFY(!screen.hasError());
        QVERIFY(screen.heroItems().isEmpty());
        QVERIFY(screen.top10Items().isEmpty());
        QVERIFY(screen.movies().isEmpty() && screen.series().isEmpty() && screen.anime().isEmpty());
        QVERIFY(screen.continueWatching().isEmpty() && screen.recommendations().isEmpty());
    }

    // The service down as a viewer meets it: nothing listening on its port, or a server
    // that answers every call with an error.
    void serviceDownShowsRetryAndRetryRecovers_data() {
        QTest::addColumn<bool>("nothingListening");
        QTest::addColumn<bool>("signedIn");
        // The signed-in case runs only with nothing listening; its token stays set while the
        // account cannot be checked.
        QTest::newRow("nothing listening, guest") << true << false;
        QTest::newRow("nothing listening, signed in") << true << true;
        QTest::newRow("status 500, guest") << false << false;
    }

    void serviceDownShowsRetryAndRetryRecovers() {
        QFETCH(bool, nothingListening);
        QFETCH(bool, signedIn);
        if (signedIn)
            m_env->setToken(u"a-token"_s);
        if (nothingListening)
            ApiConstantsTesting::setBaseUrl(ApiTestEnvironment::unreachableBaseUrl());
        else
            m_env->server().setHandler(serverError);

        HomeScreen screen;
        QSignalSpy finished(&screen, &HomeScreen::catalogLoadFinished);
        screen.open();
        // The finish is announced for a load that failed as well, and only once, however many of
        // its calls went wrong.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
        QVERIFY(!screen.isLoading());
        QVERIFY(screen.hasError());
        QCOMPARE(screen.errorMessage(), u"Error al conectar con los servicios de ZENTU"_s);
        QVERIFY(screen.heroItems().isEmpty());
        // Holds for the row with a token too: a stored token does not make the viewer signed in
        // until the service has confirmed the account.
        QVERIFY(!screen.isSignedIn());

        // The service comes back; "Reintentar" goes back through loading, clears the
        // message and brings the rows (and the account, which could not be asked before).
        ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        // Guest and viewer differ only in the account answers; both handlers give the same
        // catalogue.
        m_env->server().setHandler(signedIn ? signedInAnswer : catalogueAnswer);
        screen.reload();
        // Checked right after the call with no event loop in between, so reload() has to enter the
        // loading state and clear the error before it returns.
        QVERIFY(screen.isLoading());
        QVERIFY(!screen.hasError());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 15000);
        QVERIFY(!screen.hasError());
        // One live-action and one animated title: no kids profile is active, so nothing is
        // filtered out.
        QCOMPARE(screen.heroItems().size(), 2);
        QCOMPARE(screen.movies().size(), 2);
        QCOMPARE(screen.isSignedIn(), signedIn);
    }

    // Some calls fail: the rows that came are shown, no failure view; the next load fills
    // the others and leaves the rows that did not change alone.
    void partialFailureShowsTheRowsThatCame() {
        m_env->server().setHandler([](const RecordedRequest &request) {
            // Two of the five calls fail. That is not enough for the error view, which would hide
            // the three rows that did arrive.
            if (request.target.startsWith("/api/hero") || request.target.startsWith("/api/top10"))
                return serverError(request);
            return catalogueAnswer(request);
        });
        HomeScreen screen;
        QSignalSpy finished(&screen, &HomeScreen::catalogLoadFinished);
        screen.open();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
        QVERIFY(!screen.hasError());
        QVERIFY(screen.heroItems().isEmpty());
        QVERIFY(screen.top10Items().isEmpty());
        QCOMPARE(idsOf(screen.movies()), (QStringList{u"movie-live"_s, u"movie-anim"_s}));
        QCOMPARE(screen.anime().size(), 2);

        m_env->server().setHandler(catalogueAnswer);
        // The spies start after the first load, so they report only what the later loads change.
        QSignalSpy heroChanged(&screen, &HomeScreen::heroItemsChanged);
        QSignalSpy moviesChanged(&screen, &HomeScreen::moviesChanged);
        screen.reload();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 15000);
        QCOMPARE(screen.heroItems().size(), 2);
        QCOMPARE(screen.top10Items().size(), 2);
        // The hero row goes from empty to two titles and is announced once, while the movies come
        // back identical and are not announced, so their cards need not be rebuilt.
        QCOMPARE(heroChanged.count(), 1);
        QCOMPARE(moviesChanged.count(), 0);

        // A later load whose calls fail keeps what the rows showed.
        m_env->server().setHandler([](const RecordedRequest &request) {
            // The failing row is now one that already has titles, the opposite of the first load,
            // where the failing rows were still empty.
            if (request.target.startsWith("/api/contents?type=movie"))
                return serverError(request);
            return catalogueAnswer(request);
        });
        screen.reload();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 15000);
        QCOMPARE(screen.movies().size(), 2);
        // The spy has counted across both reloads: neither the identical answer nor the failed
        // call may announce a change, and an emptied row would have done so.
        QCOMPARE(moviesChanged.count(), 0);
    }

    void answersAfterClosingAreDropped() {
        // Every answer takes a while; the screen goes away before any arrives.
        m_env->server().setHandler([](const RecordedRequest &request) {
            ScriptedResponse response = catalogueAnswer(request);
            response.delayMs = 300;
            return response;
        });
        {
            HomeScreen closed;
            closed.open();
            closed.close();
            // Twice the delay of 300 ms, so the answers would have arrived by now if the closed
            // screen still took them.
            QTest::qWait(600);
            // Still loading, because a dropped answer does not complete the load either; closing
            // leaves the state as it was.
            QVERIFY(closed.isLoading());
            QVERIFY(closed.heroItems().isEmpty());
        }
        // Allocated by hand so that it can be deleted while its requests are under way. The guard
        // turns null by itself when the object is destroyed.
        auto *destroyed = new HomeScreen;
        QPointer<HomeScreen> guard(destroyed);
        destroyed->open();
        delete destroyed;
        // Nothing may touch the freed screen when the answers come in.
        QTest::qWait(600);
        QVERIFY(!guard);
    }

    void resumingSignedOutOpensSignIn() {
        HomeScreen screen;
        screen.open();
        QVERIFY(waitUntilLoaded(screen));
        WatchHistoryItem entry;
        entry.title = u"Serie"_s;
        entry.rawUrl = u"https://media.example/e1.mp4"_s;
        // A guest cannot resume directly: the screen opens the sign-in page and has to remember
        // the entry until that page returns.
        screen.resumeFromHistory(QVariant::fromValue(entry));
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kSignInPage);

        // The sign-in page hands back the account: the screen takes it, and the entry the
        // viewer asked for plays.
        UserProfile user;
        user.firstName = u"Lucía"_s;
        QSignalSpy refreshed(&screen, &HomeScreen::userDataRefreshed);
        // The value given to pop() is the page's result. Here it carries the account, so the
        // screen learns who signed in without asking the scripted server, which would answer 404.
        PageNavigator::instance()->pop(QVariant::fromValue(user));
        // wait() only sees signals sent after it starts, so the second check covers a refresh that
        // already happened during pop().
        QVERIFY(refreshed.wait(5000) || refreshed.count() > 0);
        QVERIFY(screen.isSignedIn());
        QCOMPARE(screen.currentUser()->firstName, u"Lucía"_s);
        // The viewer does not have to choose the entry again: the remembered one opens the player
        // once the account has been taken.
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kPlayerPage);
        PageNavigator::instance()->pop();
        // Back at depth 0, so the sign-in page was not left underneath the player.
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }

    void resumingOpensThePlayerWhereItStopped_data() {
        QTest::addColumn<std::optional<QString>>("banner");
        QTest::addColumn<QString>("expectedImage");
        QTest::newRow("banner") << std::optional<QString>(u"https://img/b.jpg"_s)
                                << u"https://img/b.jpg"_s;
        QTest::newRow("no banner: poster") << std::optional<QString>() << u"https://img/p.jpg"_s;
        // A banner that is set but empty must be treated like a missing one, or the player would
        // be given an empty image address instead of the poster.
        QTest::newRow("empty banner: poster")
            << std::optional<QString>(QString()) << u"https://img/p.jpg"_s;
    }

    void resumingOpensThePlayerWhereItStopped() {
        QFETCH(std::optional<QString>, banner);
        QFETCH(QString, expectedImage);
        // The handler in use answers account calls with 404, yet the player opens below without a
        // detour through the sign-in page: for resuming, holding a token is enough.
        m_env->setToken(u"a-token"_s);
        HomeScreen screen;
        screen.open();
        QVERIFY(waitUntilLoaded(screen));
        WatchHistoryItem entry;
        entry.mediaId = u"s1"_s;
        entry.title = u"Serie"_s;
        entry.type = u"series"_s;
        entry.episodeTitle = u"T1 E2"_s;
        entry.rawUrl = u"https://media.example/e2.mp4"_s;
        entry.imageUrl = u"https://img/p.jpg"_s;
        entry.bannerUrl = banner;
        entry.positionMillis = 754'000;
        entry.genres = {u"Drama"_s};

        // The spy watches the navigator itself, because the page's properties travel with the push
        // request, as its third argument.
        QSignalSpy pushed(PageNavigator::instance(), &PageNavigator::pushRequested);
        screen.resumeFromHistory(QVariant::fromValue(entry));
        // Exactly one push, so no other page is opened on the way to the player.
        QTRY_COMPARE(pushed.count(), 1);
        QCOMPARE(PageNavigator::instance()->topPage(), PageFlows::kPlayerPage);
        const QVariantMap props = pushed.first().at(2).toMap();
        QCOMPARE(props.value(u"title"_s).toString(), u"Serie"_s);
        QCOMPARE(props.value(u"episodeTitle"_s).toString(), u"T1 E2"_s);
        QCOMPARE(props.value(u"streamUrl"_s).toString(), entry.rawUrl);
        QCOMPARE(props.value(u"imageUrl"_s).toString(), expectedImage);
        QCOMPARE(props.value(u"mediaId"_s).toString(), u"s1"_s);
        QCOMPARE(props.value(u"mediaType"_s).toString(), u"series"_s);
        // The position is handed over unchanged in milliseconds: 754,000 is 12 minutes 34 seconds,
        // with no rounding and no rewinding.
        QCOMPARE(props.value(u"startPositionMs"_s).toLongLong(), 754'000);
        QCOMPARE(props.value(u"genres"_s).toStringList(), QStringList{u"Drama"_s});

        QSignalSpy refreshed(&screen, &HomeScreen::userDataRefreshed);
        PageNavigator::instance()->pop();
        // Coming back from the player refreshes the personal rows, since the position may have
        // moved while it was open.
        QVERIFY(refreshed.wait(5000));
    }

    void tabsStayInRangeAndSurviveReloads() {
        HomeScreen screen;
        screen.open();
        QVERIFY(waitUntilLoaded(screen));
        screen.setSelectedTab(2);
        screen.setSelectedTab(7);
        screen.setSelectedTab(-1);
        // Both 7 and -1 are ignored, not moved to the nearest valid tab; otherwise the selection
        // would have left 2 after the last call.
        QCOMPARE(screen.selectedTab(), 2);
        screen.reload();
        QVERIFY(waitUntilLoaded(screen));
        QCOMPARE(screen.selectedTab(), 2);
    }
};

QTEST_GUILESS_MAIN(TestHomeScreenScripted)
#include "tst_HomeScreenScripted.moc"
