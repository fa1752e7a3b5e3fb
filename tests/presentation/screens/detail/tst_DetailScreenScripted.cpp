// A title's page against scripted servers: answers that arrive late or out of order (the
// season race, the opening's load against a quality pick), seasons and titles with nothing
// to list, episodes without an address, the token check, and the player's next and
// previous answers.
#include "ApiTestEnvironment.h"
#include "DetailScreen.h"
#include "DetailTestSupport.h"
#include "IsolatedPreferences.h"
#include "PageNavigator.h"
#include "RecordFields.h"
#include "UserProfile.h"
#include "WatchlistService.h"

#include <QHash>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// A series of four seasons, none carrying its parts: A (the one it opens on), B, C (which
// has nothing at all) and D. The title's own episodes are A's.
const char *const kSeries =
    "{"
    " '_id': 'sx', 'title': 'Serie X', 'type': 'series', 'year': '2020',"
    " 'banner_url': 'https://img.example/sx-banner.jpg', 'image_url': 'https://img.example/sx.jpg',"
    " 'genres': ['Drama'],"
    " 'seasons': ["
    " {'id': 'sa', 'title': 'Temporada 1', 'is_current': true},"
    " {'id': 'sb', 'title': 'Temporada 2'},"
    " {'id': 'sc', 'title': 'Temporada 3'},"
    " {'id': 'sd', 'title': 'Temporada 4'}"
    " ]}";

// The same show whose own parts (season A's) came with it.
const char *const kSeriesWithParts =
    "{"
    " '_id': 'sx', 'title': 'Serie X', 'type': 'series',"
    " 'partes': ['https://media.example/a1.mp4', 'https://media.example/a2.mp4'],"
    " 'seasons': ["
    " {'id': 'sa', 'title': 'Temporada 1', 'is_current': true,"
    " 'partes': ['https://media.example/a1.mp4', 'https://media.example/a2.mp4']},"
    " {'id': 'sc', 'title': 'Temporada 2'},"
    " {'id': 'sd', 'title': 'Temporada 3'}"
    " ]}";

// Builds the body of an episodes answer. Each title becomes an entry whose file names are the
// title in lower case: "B1" gets b1.mp4, b1.jpg and a duration of 42:00. The title equal to
// addressless gets an entry with nothing but its title. The outer text uses single quotes and the
// entries double ones; jsonText() later turns the former into the latter, so a title must contain
// neither kind.
QByteArray episodes(const QStringList &titles, const QString &addressless = {}) {
    QByteArray body = "{'episodes': [";
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QByteArray title = titles.at(i).toUtf8();
        body += i ? "," : "";
        const QByteArray lower = title.toLower();
        if (titles.at(i) == addressless)
            body += "{\"title\": \"" + title + "\"}";
        else
            body += "{\"title\": \"" + title + "\", \"raw_url\": \"https://media.example/" + lower +
                    ".mp4\", \"thumbnail\": \"/thumbs/" + lower +
                    ".jpg\", \"duration\": \"42:00\"}";
    }
    return body + "]}";
}

// Answers by path; anything else is a 404.
class Routes {
public:
    // Replaces an earlier answer for the same path, which is how a test overrides one of the
    // defaults from startRoutes().
    void set(const QByteArray &path, const ScriptedResponse &response) {
        m_routes.insert(path, response);
    }
    // Takes a body in the single-quoted form and answers 200 with it after delayMs. The delay is
    // what lets a test decide which of two answers arrives last.
    void set(const QByteArray &path, const QByteArray &body, int delayMs = 0) {
        set(path, ScriptedResponse::json(200, jsonText(body)).withDelay(delayMs));
    }
    // The handler keeps a pointer to this object, not a copy of the table, so the object must
    // outlive the handler's use. Answers are looked up when a request arrives, by its exact path.
    void install(ScriptedHttpServer &server) {
        server.setHandler([this](const RecordedRequest &request) {
            return m_routes.value(request.path,
                                  ScriptedResponse::json(404, jsonText("{'error': 'no'}")));
        });
    }

private:
    // Keyed by the full request path, such as /api/detail/sb for a season's detail and
    // /api/detail/sb/episodes for its list; the two are separate entries.
    QHash<QByteArray, ScriptedResponse> m_routes;
};

// QSignalSpy::wait() only notices a signal emitted while it runs. The count is looked at first so
// that an opening that has already finished does not cost a ten-second wait and a false failure.
bool waitForInit(QSignalSpy &initFinished) {
    return initFinished.count() > 0 || initFinished.wait(10000);
}

} // namespace

// Each test scripts the server's answers, opens a page on a title written as JSON, and checks the
// lists, the loading state and the pages pushed. init() gives it a new server with the default
// routes, and a test that needs other answers overrides them before opening its page. Timing is
// part of most scenarios: a delayed route keeps a load pending while the test acts, and the fixed
// waits have to stay consistent with those delays.
class TestDetailScreenScripted : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Owns the scripted server, so resetting it in cleanup() ends the server along with its
    // recorded requests.
    std::unique_ptr<ApiTestEnvironment> m_env;
    // A member and not a local because the server's handler points to it. startRoutes() assigns a
    // new value to the same object, which keeps that pointer good.
    Routes m_routes;

    // The title sx and its season sa list the same two episodes, C's list is empty, and D has a
    // single one. No route exists for a season's own detail, so asking for it gives the 404 unless
    // a test adds one.
    void startRoutes() {
        m_routes = Routes();
        m_routes.set("/api/detail/sx/episodes", episodes({u"A1"_s, u"A2"_s}));
        m_routes.set("/api/detail/sa/episodes", episodes({u"A1"_s, u"A2"_s}));
        m_routes.set("/api/detail/sb/episodes", episodes({u"B1"_s, u"B2"_s, u"B3"_s}));
        m_routes.set("/api/detail/sc/episodes", "{'episodes': []}");
        m_routes.set("/api/detail/sd/episodes", episodes({u"D1"_s}));
        m_routes.install(m_env->server());
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
    }

    void init() {
        m_preferences->reset();
        // Starts each test at the home page, since several of them compare the navigator's depth
        // with exact values.
        PageNavigator::instance()->popToHome();
        m_env = std::make_unique<ApiTestEnvironment>();
        QVERIFY(m_env->isReady());
        startRoutes();
    }

    void cleanup() {
        // Done before the environment goes, so that openers resumed by the closing pages still
        // find it.
        closeAllPages();
        m_env.reset();
    }

    // Season A is still loading when the viewer picks B: only B's episodes are shown,
    // whichever of A's answers comes last.
    void seasonRace_data() {
        // slowPath is the one answer held back, picks are the season indexes selected in turn, and
        // expected is the list of the last pick. In the second row B (index 1) is still pending
        // when D (index 3) is picked, so B's three episodes arrive last and must not replace D1.
        QTest::addColumn<QByteArray>("slowPath");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the opening's load of A, then B")
            << QByteArray("/api/detail/sx/episodes") << QList<int>{1}
            << QStringList{u"B1"_s, u"B2"_s, u"B3"_s};
        QTest::newRow("B picked and still loading, then D")
            << QByteArray("/api/detail/sb/episodes") << QList<int>{1, 3} << QStringList{u"D1"_s};
        QTest::newRow("B still loading, then back to A")
            << QByteArray("/api/detail/sb/episodes") << QList<int>{1, 0}
            << QStringList{u"A1"_s, u"A2"_s};
    }

    void seasonRace() {
        QFETCH(QByteArray, slowPath);
        QFETCH(QList<int>, picks);
        QFETCH(QStringList, expected);
        // Holds the normal lists of the two paths that the table slows down, so that only the
        // timing of the answer changes. A new slowPath in the table needs its list here as well.
        const QHash<QByteArray, QStringList> lists{
            {"/api/detail/sx/episodes", {u"A1"_s, u"A2"_s}},
            {"/api/detail/sb/episodes", {u"B1"_s, u"B2"_s, u"B3"_s}}};
        // 1200 ms is far longer than the 50 ms left between picks, so the slow answer is still on
        // its way when the last season is chosen.
        m_routes.set(slowPath, episodes(lists.value(slowPath)), 1200);
        m_routes.install(m_env->server());

        DetailScreen screen;
        screen.setItem(itemFromJson(kSeries));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        QSignalSpy settled(&screen, &DetailScreen::selectionSettled);
        screen.open();
        // This series comes without parts, so there is nothing to show until the service answers.
        QVERIFY(screen.isLoadingEpisodes());
        QTRY_COMPARE(screen.seasons().size(), 4);
        // When B is the slow one the opening is allowed to finish first, so that only the picks
        // overlap. In the row that slows the opening itself, waiting here would remove the race.
        if (slowPath != "/api/detail/sx/episodes")
            QVERIFY(waitForInit(initFinished));
        for (const int pick : picks) {
            screen.selectSeason(pick);
            QCOMPARE(screen.rawSelectedSeasonIndex(), pick);
            // Lets the event loop run so that this pick's requests get under way before the next
            // pick overtakes them.
            QTest::qWait(50);
        }
        // Every answer has come, the slow one included.
        QTRY_VERIFY_WITH_TIMEOUT(initFinished.count() == 1 && settled.count() == picks.size(),
                                 10000);
        // Gives a stale answer a last chance to change the list before it is compared. The
        // condition above also shows that a pick which was overtaken still reports that it has
        // settled.
        QTest::qWait(100);
        QVERIFY(!screen.isLoadingEpisodes());
        QCOMPARE(fieldOf(screen.episodes(), &Episode::title), expected);
        // Season titles count from 1: the last pick of the second row is index 3, so the heading
        // names Temporada 4.
        QCOMPARE(screen.episodesHeading(), u"Episodios • Temporada %1"_s.arg(picks.last() + 1));
    }

    // A season with no parts, no detail and no episodes: once its loads are over the
    // placeholder goes, its empty list shows with "Reintentar", and "Reproducir" plays
    // neither the season seen before nor the title's own parts.
    void emptySeasonEndsLoadingAndPlaysNothing() {
        // With a token, a play that found something would reach the player, so a count of 0 means
        // there was nothing to play and not that sign-in came first.
        m_env->setToken(u"a-token"_s);
        // The delay keeps the season loading long enough to check the placeholder and to press
        // play in the middle of it.
        m_routes.set("/api/detail/sc/episodes", "{'episodes': []}", 400);
        m_routes.install(m_env->server());
        DetailScreen screen;
        screen.setItem(itemFromJson(kSeriesWithParts));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        QSignalSpy settled(&screen, &DetailScreen::selectionSettled);
        screen.open();
        // The title brought season A's parts with it, so the list is there before any answer.
        QVERIFY(!screen.isLoadingEpisodes());
        QVERIFY(waitForInit(initFinished));
        QCOMPARE(fieldOf(screen.episodes(), &Episode::title), (QStringList{u"A1"_s, u"A2"_s}));

        PushedPages pages;
        // In this title index 1 is the empty season sc; it has no season sb.
        screen.selectSeason(1);
        QVERIFY(screen.isLoadingEpisodes());
        QVERIFY(!screen.showEmptyState());
        // Pressed while the season loads: waits for it, then finds nothing to play.
        screen.play();
        QVERIFY(settled.wait(5000));
        QVERIFY(!screen.isLoadingEpisodes());
        QVERIFY(screen.episodes().isEmpty());
        QVERIFY(screen.showEmptyState());
        QVERIFY(!screen.showEpisodeList());
        QCOMPARE(screen.emptyStateText(), u"No hay episodios disponibles en este momento."_s);
        // Lets the play pressed during the load come to its end, so that the next press is tried
        // on its own against the settled, empty season.
        QTest::qWait(200);
        screen.play();
        QTest::qWait(300);
        QCOMPARE(pages.count(kPlayer), 0);

        // "Reintentar" asks again (the season's detail and its episodes).
        const int before = m_env->server().requestCount();
        screen.reloadEpisodes();
        QVERIFY(screen.isLoadingEpisodes());
        QVERIFY(settled.wait(5000));
        // Exactly two more requests: a retry that was served from memory, or that asked for the
        // whole title again, would give another number.
        QCOMPARE(m_env->server().requestCount(), before + 2);
        QVERIFY(screen.showEmptyState());

        // Back on the first season its own list plays again.
        screen.selectSeason(0);
        // Checked straight after the selection, without waiting for the service, because this
        // season has its own parts.
        QCOMPARE(fieldOf(screen.episodes(), &Episode::title).size(), 2);
        screen.play();
        QTRY_COMPARE(pages.count(kPlayer), 1);
        QCOMPARE(pages.last(kPlayer).value(u"streamUrl"_s).toString(),
                 u"https://media.example/a1.mp4"_s);
    }

    // A season whose parts only its detail knows: the list is built from them (with
    // thumbnails through the service's thumbnail address) and the season learns its total.
    void seasonPartsFromItsDetail() {
        // The season entry in the title has no parts and its episode list is empty, so this detail
        // is the only source of addresses.
        m_routes.set(
            "/api/detail/sb",
            "{'_id': 'sb', 'title': 'Serie X', 'type': 'series',"
            " 'partes': ['https://media.example/b1.mp4', 'https://media.example/b2.mp4']}");
        m_routes.set("/api/detail/sb/episodes", "{'episodes': []}");
        m_routes.install(m_env->server());
        DetailScreen screen;
        screen.setItem(itemFromJson(kSeries));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        QSignalSpy settled(&screen, &DetailScreen::selectionSettled);
        screen.open();
        QVERIFY(waitForInit(initFinished));
        // The count of a season is blank, not zero, while its total is unknown.
        QCOMPARE(screen.seasonEntries().at(1).toMap().value(u"chip"_s).toString(), QString());

        screen.selectSeason(1);
        QVERIFY(settled.wait(5000));
        // With no titles from the service the entries are named by position, starting at 1.
        QCOMPARE(fieldOf(screen.episodes(), &Episode::title),
                 (QStringList{u"Episodio 1"_s, u"Episodio 2"_s}));
        const Episode first = screen.episodes().first();
        QCOMPARE(first.rawUrlText(), u"https://media.example/b1.mp4"_s);
        // The part's address travels inside the query as URL-safe Base64, which uses - and _ in
        // place of + and /, so that it needs no further escaping there.
        QCOMPARE(first.thumbnailText(),
                 m_env->server().baseUrl() + u"/thumb?url="_s +
                     QString::fromLatin1(QByteArray("https://media.example/b1.mp4")
                                             .toBase64(QByteArray::Base64UrlEncoding)));
        // Two parts in the detail give a total of 2, and the selector's chip is then filled from
        // it.
        QCOMPARE(screen.seasons().at(1).episodesTotal, 2);
        QCOMPARE(screen.seasonEntries().at(1).toMap().value(u"chip"_s).toString(), u"2 ep"_s);
        QCOMPARE(screen.episodeCountText(), u"2 episodios"_s);
    }

    // An episode without an address of its own plays nothing (never another part under its
    // name), and no action leads to it from its neighbours.
    void episodeWithoutAddress() {
        m_env->setToken(u"a-token"_s);
        // Only the second of the four entries lacks an address, so it can be tested as the episode
        // played, as the next one and as the previous one.
        m_routes.set("/api/detail/sa/episodes",
                     episodes({u"E1"_s, u"E2"_s, u"E3"_s, u"E4"_s}, u"E2"_s));
        m_routes.install(m_env->server());
        DetailScreen screen;
        screen.setItem(itemFromJson(kSeriesWithParts));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.open();
        QVERIFY(waitForInit(initFinished));
        // Four entries and not two: the list on view comes from the current season's route, while
        // the title's own route still has the default pair.
        QCOMPARE(fieldOf(screen.episodes(), &Episode::title).size(), 4);
        const QList<Episode> list = screen.episodes();

        PushedPages pages;
        screen.playEpisode(QVariant::fromValue(list.at(1)));
        // Nothing is expected to happen, so there is no signal to wait for; the pause gives a
        // wrong push the time to show up.
        QTest::qWait(300);
        QVERIFY(!screen.isPlayActionRunning());
        // total() counts pages of every name, so this also rules out the sign-in page.
        QCOMPARE(pages.total(), 0);

        screen.playEpisode(QVariant::fromValue(list.at(0)));
        QTRY_COMPARE(pages.count(kPlayer), 1);
        QVariantMap props = pages.last(kPlayer);
        QCOMPARE(props.value(u"episodeTitle"_s).toString(), u"E1"_s);
        // The title of the next entry is still passed on, but hasNextEpisode is false because E2
        // has no address. The flag, not the title, says whether the player can move on.
        QCOMPARE(props.value(u"nextEpisodeTitle"_s).toString(), u"E2"_s);
        QCOMPARE(props.value(u"hasNextEpisode"_s).toBool(), false);
        QCOMPARE(props.value(u"hasPreviousEpisode"_s).toBool(), false);
        // The player asks for the next episode anyway: a plain close.
        PageNavigator::instance()->pop(DetailScreen::kNextResult);
        // The play action lasts as long as its player is open. It has to end here without a second
        // push.
        QTRY_VERIFY(!screen.isPlayActionRunning());
        QCOMPARE(pages.count(kPlayer), 1);

        screen.playEpisode(QVariant::fromValue(list.at(2)));
        QTRY_COMPARE(pages.count(kPlayer), 2);
        props = pages.last(kPlayer);
        // E2 lies before E3 and has no address, so there is no way back; E4 has one, so there is a
        // way forward.
        QCOMPARE(props.value(u"hasPreviousEpisode"_s).toBool(), false);
        QCOMPARE(props.value(u"hasNextEpisode"_s).toBool(), true);
        // A pop without a result ends the action and leaves no player open.
        PageNavigator::instance()->pop();
    }

    // The player hands back "next" or "previous": a fresh player for that episode; the
    // first has no previous action and the last no next one.
    void nextAndPreviousFollowThePlayer() {
        // Set before anything is played, so that each play goes straight to the player.
        m_env->setToken(u"a-token"_s);
        m_routes.set("/api/detail/sa/episodes", episodes({u"E1"_s, u"E2"_s, u"E3"_s}));
        m_routes.install(m_env->server());
        DetailScreen screen;
        screen.setItem(itemFromJson(kSeriesWithParts));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.open();
        QVERIFY(waitForInit(initFinished));

        PushedPages pages;
        // count is the number of players pushed since the test began, not the number open. The
        // depth of 1 shows that each new player took the place of the one before instead of lying
        // on top of it.
        const auto expectPlayer = [&](int count, const QString &episode, bool previous, bool next) {
            QTRY_COMPARE(pages.count(kPlayer), count);
            QCOMPARE(PageNavigator::instance()->depth(), 1);
            const QVariantMap props = pages.last(kPlayer);
            QCOMPARE(props.value(u"title"_s).toString(), u"Serie X"_s);
            QCOMPARE(props.value(u"episodeTitle"_s).toString(), episode);
            // The address and the picture follow the naming in episodes(): E2 must come with
            // e2.mp4 and e2.jpg, so a title paired with a neighbour's address fails here.
            QCOMPARE(props.value(u"streamUrl"_s).toString(),
                     u"https://media.example/%1.mp4"_s.arg(episode.toLower()));
            QCOMPARE(props.value(u"imageUrl"_s).toString(),
                     m_env->server().baseUrl() + u"/thumbs/%1.jpg"_s.arg(episode.toLower()));
            QCOMPARE(props.value(u"mediaId"_s).toString(), u"sx"_s);
            QCOMPARE(props.value(u"mediaType"_s).toString(), u"series"_s);
            QCOMPARE(props.value(u"hasPreviousEpisode"_s).toBool(), previous);
            QCOMPARE(props.value(u"hasNextEpisode"_s).toBool(), next);
            // On the last episode the key is left out altogether and not sent as an empty text.
            QCOMPARE(props.contains(u"nextEpisodeTitle"_s), next);
            // A start position is not handed over for any of these episodes.
            QVERIFY(!props.contains(u"startPositionMs"_s));
        };

        screen.play();
        expectPlayer(1, u"E1"_s, false, true);
        QCOMPARE(pages.last(kPlayer).value(u"nextEpisodeTitle"_s).toString(), u"E2"_s);
        // A second press while the player is open opens nothing more.
        screen.play();
        // Gives a second player the time to appear before the count is checked.
        QTest::qWait(200);
        QCOMPARE(pages.count(kPlayer), 1);

        PageNavigator::instance()->pop(DetailScreen::kNextResult);
        // The whole walk is E1, next E2, back to E1, E2 again, then E3. Going back once in the
        // middle shows that each answer is applied to the episode just played, not to the one
        // play() started with.
        expectPlayer(2, u"E2"_s, true, true);
        PageNavigator::instance()->pop(DetailScreen::kPreviousResult);
        expectPlayer(3, u"E1"_s, false, true);
        PageNavigator::instance()->pop(DetailScreen::kNextResult);
        expectPlayer(4, u"E2"_s, true, true);
        PageNavigator::instance()->pop(DetailScreen::kNextResult);
        expectPlayer(5, u"E3"_s, true, false);
        // No next episode: the answer is a plain close.
        PageNavigator::instance()->pop(DetailScreen::kNextResult);
        // Asking for more after E3 pushes nothing: the count stays at 5 and the depth returns to
        // 0, so the viewer is back where the test started.
        QTRY_VERIFY(!screen.isPlayActionRunning());
        QCOMPARE(pages.count(kPlayer), 5);
        QCOMPARE(PageNavigator::instance()->depth(), 0);
    }

    // Without a saved token every play action opens the sign-in page, whoever opened this
    // page; left without signing in, nothing plays.
    void withoutATokenSignInOpens_data() {
        // The two ways to start playing, the main button and an episode card, must both pass the
        // token check.
        QTest::addColumn<bool>("fromCard");
        QTest::newRow("Reproducir") << false;
        QTest::newRow("an episode card") << true;
    }

    // No token is set, which is the state init() leaves. The card used is the last one, so that
    // case does not go through the entry that play() would choose.
    void withoutATokenSignInOpens() {
        QFETCH(bool, fromCard);
        DetailScreen screen;
        screen.setItem(itemFromJson(kSeriesWithParts));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.open();
        QVERIFY(waitForInit(initFinished));

        PushedPages pages;
        if (fromCard)
            screen.playEpisode(QVariant::fromValue(screen.episodes().last()));
        else
            screen.play();
        QTRY_COMPARE(pages.count(kLogin), 1);
        // The action waits for the sign-in; closed without one, it ends with nothing played.
        QVERIFY(screen.isPlayActionRunning());
        PageNavigator::instance()->pop();
        // Closing the sign-in page without a result counts as giving up: the action ends and no
        // player is pushed.
        QTRY_VERIFY(!screen.isPlayActionRunning());
        QCOMPARE(pages.count(kPlayer), 0);
    }

    // Signed in on the page that "Reproducir" opened: the title then plays.
    void signingInFromPlayPlays() {
        // Here the sign-in page closes with a result and a token is present, so the play that was
        // waiting goes on by itself, without a second press.
        DetailScreen screen;
        screen.setItem(itemFromJson(kSeriesWithParts));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.open();
        QVERIFY(waitForInit(initFinished));
        PushedPages pages;
        screen.play();
        QTRY_COMPARE(pages.count(kLogin), 1);
        // The token must be in place before the pop, because the pop is what lets the waiting play
        // continue.
        m_env->setToken(u"a-token"_s);
        // An empty profile is enough as the result: it is the presence of a value that sets this
        // apart from the plain pop of an abandoned sign-in.
        PageNavigator::instance()->pop(QVariant::fromValue(UserProfile{}));
        QTRY_COMPARE_WITH_TIMEOUT(pages.count(kPlayer), 1, 10000);
        QCOMPARE(pages.last(kPlayer).value(u"episodeTitle"_s).toString(), u"A1"_s);
        // Closes the player while the page that opened it is still alive. cleanup() would come too
        // late for that, since the local screen is destroyed when this function returns.
        closeAllPages();
    }

    // A film whose service list has entries without addresses plays the title's own first
    // part; a series never does (that would be another episode's address).
    void entryWithoutAddressFallsBackToThePartsOfAFilmOnly_data() {
        // Both rows have the same id and the same single part and differ in their type, so the
        // type alone decides whether the part may stand in for the missing address.
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<bool>("plays");
        QTest::newRow("film") << QByteArray("{'_id': 'mp', 'title': 'Película', 'type': 'movie',"
                                            " 'partes': ['https://media.example/mp-1.mp4']}")
                              << true;
        QTest::newRow("series") << QByteArray("{'_id': 'mp', 'title': 'Serie', 'type': 'series',"
                                              " 'partes': ['https://media.example/mp-1.mp4']}")
                                << false;
    }

    void entryWithoutAddressFallsBackToThePartsOfAFilmOnly() {
        QFETCH(QByteArray, title);
        QFETCH(bool, plays);
        m_env->setToken(u"a-token"_s);
        // The list's only entry is also its addressless one, so the answer holds a title and
        // nothing to play.
        m_routes.set("/api/detail/mp/episodes", episodes({u"Parte 1"_s}, u"Parte 1"_s));
        m_routes.install(m_env->server());
        DetailScreen screen;
        screen.setItem(itemFromJson(title.constData()));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.open();
        QVERIFY(waitForInit(initFinished));
        // The title has one part and the service lists one entry, so the count alone cannot tell
        // them apart; the missing address checked next shows that the service's entry is the one
        // on view.
        QCOMPARE(screen.episodeCount(), 1);
        QVERIFY(!screen.episodes().first().rawUrl);
        // One of them, in the singular.
        QCOMPARE(screen.episodeCountText(), plays ? u"1 parte"_s : u"1 episodio"_s);

        PushedPages pages;
        screen.play();
        if (plays) {
            QTRY_COMPARE(pages.count(kPlayer), 1);
            // The address comes from the title's own first part, as the entry played has none.
            QCOMPARE(pages.last(kPlayer).value(u"streamUrl"_s).toString(),
                     u"https://media.example/mp-1.mp4"_s);
        } else {
            // Waiting for the action to end, and not for a fixed time, makes the count of 0 below
            // a final result.
            QTRY_VERIFY(!screen.isPlayActionRunning());
            QCOMPARE(pages.count(kPlayer), 0);
        }
        closeAllPages();
    }

    // "Reproducir" pressed while the list is still empty and loading waits for the first
    // load, then plays the first entry it produced.
    void playWaitsForTheFirstLoad() {
        m_env->setToken(u"a-token"_s);
        // The title has no parts of its own, so for these 800 ms the page has nothing it could
        // play.
        m_routes.set("/api/detail/m1/episodes", episodes({u"P1"_s, u"P2"_s}), 800);
        m_routes.install(m_env->server());
        DetailScreen screen;
        screen.setItem(itemFromJson("{'_id': 'm1', 'title': 'Película', 'type': 'movie'}"));
        screen.open();
        QVERIFY(screen.isLoadingEpisodes());

        PushedPages pages;
        screen.play();
        // Half of the delay: the answer cannot have come yet, so the action must still be waiting
        // with no page pushed.
        QTest::qWait(400);
        QCOMPARE(pages.total(), 0);
        QVERIFY(screen.isPlayActionRunning());
        // The press made earlier is enough; play() is not called again after the list arrives.
        QTRY_COMPARE_WITH_TIMEOUT(pages.count(kPlayer), 1, 5000);
        const QVariantMap props = pages.last(kPlayer);
        QCOMPARE(props.value(u"episodeTitle"_s).toString(), u"P1"_s);
        QCOMPARE(props.value(u"streamUrl"_s).toString(), u"https://media.example/p1.mp4"_s);
        QCOMPARE(props.value(u"hasNextEpisode"_s).toBool(), true);
    }

    // A title with nothing at all to list or play: the empty list with "Reintentar", and
    // "Reproducir" does nothing.
    void titleWithNothingToPlay() {
        // With a token the sign-in page is ruled out as a reason for a push, so total() can be
        // held to 0.
        m_env->setToken(u"a-token"_s);
        DetailScreen screen;
        // No route is set for this id, so the requests made for it get the 404. The page treats
        // that like an empty list: the loading ends and the empty state shows.
        screen.setItem(itemFromJson("{'_id': 'm2', 'title': 'Vacía', 'type': 'movie'}"));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.open();
        QVERIFY(waitForInit(initFinished));
        QVERIFY(screen.showEmptyState());
        // A movie's text speaks of parts, where the empty season of a series speaks of episodes.
        QCOMPARE(screen.emptyStateText(), u"No hay partes disponibles en este momento."_s);
        PushedPages pages;
        screen.play();
        QTest::qWait(300);
        QCOMPARE(pages.total(), 0);
    }

    // A movie of three parts whose episode query returns nothing: three rows "Parte 1" to
    // "Parte 3"; "Reproducir" plays the first with the second as its next part.
    void movieInParts() {
        m_env->setToken(u"a-token"_s);
        DetailScreen screen;
        // This id has no route either, so the service answers 404 and the rows have to come from
        // the title's own parts.
        screen.setItem(itemFromJson(
            "{'_id': 'm3', 'title': 'En partes', 'type': 'movie',"
            " 'year': '2016', 'banner_url': 'https://img.example/m3.jpg',"
            " 'partes': ['https://media.example/m3-1.mp4', 'https://media.example/m3-2.mp4',"
            " 'https://media.example/m3-3.mp4']}"));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.open();
        // Parts that came with the title are listed at once, without a loading state.
        QVERIFY(!screen.isLoadingEpisodes());
        QVERIFY(waitForInit(initFinished));
        // Checked after the opening is over: the failed query must not have emptied or renamed the
        // three rows.
        QCOMPARE(fieldOf(screen.episodes(), &Episode::title),
                 (QStringList{u"Parte 1"_s, u"Parte 2"_s, u"Parte 3"_s}));
        QCOMPARE(screen.episodesHeading(), u"Partes y Versiones Disponibles"_s);
        QCOMPARE(screen.episodeCountText(), u"3 partes"_s);
        QVERIFY(!screen.showSeasonSelector());
        QVERIFY(!screen.showQualitySelector());

        PushedPages pages;
        screen.play();
        QTRY_COMPARE(pages.count(kPlayer), 1);
        const QVariantMap props = pages.last(kPlayer);
        QCOMPARE(props.value(u"episodeTitle"_s).toString(), u"Parte 1"_s);
        QCOMPARE(props.value(u"streamUrl"_s).toString(), u"https://media.example/m3-1.mp4"_s);
        QCOMPARE(props.value(u"nextEpisodeTitle"_s).toString(), u"Parte 2"_s);
        // Parts of a movie are chained in the same way as episodes, so the first has a next one
        // and no previous one.
        QCOMPARE(props.value(u"hasNextEpisode"_s).toBool(), true);
        QCOMPARE(props.value(u"hasPreviousEpisode"_s).toBool(), false);
        // The title names no genres, and the player receives an empty list for it.
        QCOMPARE(props.value(u"genres"_s).toStringList(), QStringList());
    }

    // The quality picked replaces the list (even when the opening's own load answers
    // later); a quality without parts changes only the choice.
    void qualitySwitch() {
        m_env->setToken(u"a-token"_s);
        // The answer holds one entry, S1, and comes after 600 ms, well after the quality has been
        // picked below. If it were applied, the list would shrink from two entries to one.
        m_routes.set("/api/detail/mq/episodes", episodes({u"S1"_s}), 600);
        m_routes.install(m_env->server());
        DetailScreen screen;
        screen.setItem(itemFromJson(
            "{'_id': 'mq', 'title': 'Con calidades', 'type': 'movie',"
            " 'partes': ['https://media.example/base-1.mp4', 'https://media.example/base-2.mp4'],"
            " 'calidades': {"
            " '1080p': {'partes': ['https://media.example/hd-1.mp4', "
            "'https://media.example/hd-2.mp4']},"
            " '720p': {'partes': ['https://media.example/sd-1.mp4', "
            "'https://media.example/sd-2.mp4']},"
            " 'Original': 'sin partes'}}"));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.open();
        // The qualities keep the order of the title's JSON, and the page opens with the first of
        // them selected. Original is listed too, although its value is a plain text and carries no
        // parts.
        QCOMPARE(screen.qualities(), (QStringList{u"1080p"_s, u"720p"_s, u"Original"_s}));
        QCOMPARE(screen.selectedQuality(), u"1080p"_s);
        QCOMPARE(screen.qualitySelectorIndex(), 0);
        QVERIFY(screen.showQualitySelector());

        // Picked straight after open(), without returning to the event loop, so the opening's load
        // is certain to be still pending.
        screen.selectQuality(u"720p"_s);
        QCOMPARE(screen.selectedQuality(), u"720p"_s);
        QCOMPARE(screen.qualitySelectorIndex(), 1);
        QCOMPARE(screen.episodes().first().rawUrlText(), u"https://media.example/sd-1.mp4"_s);
        // The opening's service list arrives after the pick: dropped.
        QVERIFY(waitForInit(initFinished));
        // Two entries, both from 720p, mean that the late S1 did not get in.
        QCOMPARE(screen.episodes().size(), 2);
        QCOMPARE(screen.episodes().first().rawUrlText(), u"https://media.example/sd-1.mp4"_s);

        // Original has no parts to show, so the choice and the selector move to it while the 720p
        // list stays.
        screen.selectQuality(u"Original"_s);
        QCOMPARE(screen.selectedQuality(), u"Original"_s);
        QCOMPARE(screen.qualitySelectorIndex(), 2);
        QCOMPARE(screen.episodes().first().rawUrlText(), u"https://media.example/sd-1.mp4"_s);
        // A quality that the title does not have is ignored, and the choice stays as it was.
        screen.selectQuality(u"4K"_s);
        QCOMPARE(screen.selectedQuality(), u"Original"_s);

        PushedPages pages;
        screen.play();
        QTRY_COMPARE(pages.count(kPlayer), 1);
        // Play takes its address from the list on view, which is still that of 720p although
        // Original is the quality selected.
        QCOMPARE(pages.last(kPlayer).value(u"streamUrl"_s).toString(),
                 u"https://media.example/sd-1.mp4"_s);
    }

    // A selector needs at least two choices. The rows try one and two of each kind, and the second
    // uses the type anime, which must get a season selector just as a series does.
    void selectorsShowOnlyWithChoices_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("seasonSelector");
        QTest::addColumn<bool>("qualitySelector");
        QTest::newRow("one season")
            << QByteArray(
                   "{'_id': 's1', 'type': 'series',"
                   " 'seasons': [{'id': 's1', 'title': 'Temporada 1', 'partes': ['https://m/1']}]}")
            << false << false;
        QTest::newRow("two seasons")
            << QByteArray(
                   "{'_id': 's1', 'type': 'anime',"
                   " 'seasons': [{'id': 's1', 'title': 'Temporada 1', 'partes': ['https://m/1']},"
                   " {'id': 's2', 'title': 'Temporada 2', 'partes': ['https://m/2']}]}")
            << true << false;
        QTest::newRow("one quality")
            << QByteArray("{'_id': 'm1', 'partes': ['https://m/1'],"
                          " 'calidades': {'1080p': {'partes': ['https://m/1']}}}")
            << false << false;
        QTest::newRow("two qualities")
            << QByteArray("{'_id': 'm1', 'partes': ['https://m/1'],"
                          " 'calidades': {'1080p': {'partes': ['https://m/1']}, '720p': {'partes': "
                          "['https://m/2']}}}")
            << false << true;
    }

    void selectorsShowOnlyWithChoices() {
        QFETCH(QByteArray, json);
        QFETCH(bool, seasonSelector);
        QFETCH(bool, qualitySelector);
        DetailScreen screen;
        // The titles here have no routes, so what is checked after the opening comes from the JSON
        // of the row alone.
        screen.setItem(itemFromJson(json.constData()));
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.open();
        QVERIFY(waitForInit(initFinished));
        QCOMPARE(screen.showSeasonSelector(), seasonSelector);
        QCOMPARE(screen.showQualitySelector(), qualitySelector);
        // The heading with a season belongs to series and anime; the quality rows name no type, so
        // the check is skipped if the page does not treat them as such.
        if (screen.isSeriesLike())
            QCOMPARE(screen.episodesHeading(), u"Episodios • Temporada 1"_s);
    }

    // Does not wait for the opening's loads, because the button has to work from the start. No
    // token is set either: the toggle takes effect on the page without one.
    void watchlistToggles() {
        DetailScreen screen;
        screen.setItem(itemFromJson(kSeriesWithParts));
        screen.open();
        QVERIFY(!screen.isInWatchlist());
        QCOMPARE(screen.watchlistLabel(), u"Mi Lista"_s);
        QCOMPARE(screen.watchlistIcon(), u"plus"_s);
        // Connected after open(), so the single signal counted below belongs to the toggle.
        QSignalSpy changed(&screen, &DetailScreen::watchlistChanged);
        screen.toggleWatchlist();
        QVERIFY(screen.isInWatchlist());
        QCOMPARE(screen.watchlistLabel(), u"En Mi Lista"_s);
        QCOMPARE(screen.watchlistIcon(), u"check"_s);
        QCOMPARE(changed.count(), 1);
        // Kept whole, seasons included.
        QCOMPARE(WatchlistService::instance()->getWatchlist().first().seasons->size(), 3);

        // A second page of the same title sees it, and follows a change made elsewhere.
        DetailScreen other;
        other.setItem(itemFromJson(kSeriesWithParts));
        other.open();
        QVERIFY(other.isInWatchlist());
        // Toggled on the first page only. The second one follows without being opened again, so
        // the state is shared between pages and not copied when a page opens.
        screen.toggleWatchlist();
        QVERIFY(!screen.isInWatchlist());
        QVERIFY(!other.isInWatchlist());
    }

    // Covers the two ways a page can end while its loads are pending: closed but still existing,
    // and destroyed.
    void answersAfterClosingAreDropped() {
        // 300 ms leaves time to close or delete the page before the answer, and both waits below
        // are longer than that.
        m_routes.set("/api/detail/sx/episodes", episodes({u"A1"_s}), 300);
        m_routes.install(m_env->server());
        {
            DetailScreen closed;
            closed.setItem(itemFromJson(kSeries));
            closed.open();
            closed.close();
            // Selecting a season on a closed page must not bring it back to life: no list appears
            // for it, although the route for B answers with three episodes.
            closed.selectSeason(1);
            QTest::qWait(600);
            // Still loading after 600 ms, because the answer that would have ended the load was
            // dropped. This page is not expected to settle any more.
            QVERIFY(closed.isLoadingEpisodes());
            QVERIFY(closed.episodes().isEmpty());
        }
        // Created on the heap so that it can be deleted in the middle of its load; the QPointer
        // turns null when that happens.
        auto *destroyed = new DetailScreen;
        QPointer<DetailScreen> guard(destroyed);
        destroyed->setItem(itemFromJson(kSeries));
        destroyed->open();
        // With a token and an empty list, play() waits for the first load instead of opening the
        // sign-in page, so the delete below also hits a play action that is still waiting.
        m_env->setToken(u"a-token"_s);
        destroyed->play();
        delete destroyed;
        // Nothing may touch the freed page when the answers come in.
        QTest::qWait(700);
        QVERIFY(!guard);
        // The waiting play must have ended with its page: once the answer is in, no player has
        // been pushed.
        QCOMPARE(PageNavigator::instance()->depth(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDetailScreenScripted)
#include "tst_DetailScreenScripted.moc"
