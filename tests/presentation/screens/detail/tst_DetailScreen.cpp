// A title's page against zentu-devserver on 127.0.0.1: a movie in parts, a movie with
// qualities, series with seasons listed per entry and embedded, thumbnails through the
// service's thumbnail address, the watchlist mirrored to the service, and "Reproducir"
// handing the right title, episode, address and actions to the player page.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "BackgroundCall.h"
#include "DetailScreen.h"
#include "DetailTestSupport.h"
#include "DevServerProcess.h"
#include "IsolatedPreferences.h"
#include "LoopbackFetch.h"
#include "PageNavigator.h"
#include "ProfileService.h"
#include "TaskWaiting.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

// Drives a real DetailScreen, without any view, against a development server process and compares
// what the page exposes with the catalogue entry it was opened on. One server process serves the
// whole class, while the API environment is rebuilt around each test, so changes a test makes on
// the service outlive it unless it undoes them. A typical test fetches a title by name, opens a
// page for it, waits for the opening's loads to finish, then changes a selection or presses play.
// Pushed pages are observed through PageNavigator's signal.
class TestDetailScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    // Made by init() and dropped by cleanup(), so a token set in one test has to be set again in
    // the next that needs it.
    std::unique_ptr<ApiTestEnvironment> m_env;

    // Asks the service for up to 100 titles of the type and returns the first whose title matches
    // exactly. When none does, it logs the name and returns a default item, so the caller's first
    // check on the title's content fails rather than this helper.
    static MediaItem titleNamed(const QString &type, const QString &title) {
        const QList<MediaItem> items =
            waitForTask(ApiService::instance()->getContents(type, 100, false));
        for (const MediaItem &item : items) {
            if (item.title == title)
                return item;
        }
        qWarning() << "not in the catalogue:" << title;
        return {};
    }

    // Opens a page for the title and waits until its opening's loads are over.
    static bool openAndSettle(DetailScreen &screen, const MediaItem &item) {
        // The spy is connected before open() so that it is already listening when the loads end.
        // The result is false if the signal does not come within 15 seconds.
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.setItem(item);
        screen.open();
        return initFinished.wait(15000);
    }

    // Keeps the order of the episodes, so comparing two of these lists checks the order as well as
    // the addresses.
    static QStringList rawAddresses(const QList<Episode> &episodes) {
        QStringList addresses;
        for (const Episode &episode : episodes)
            addresses.append(episode.rawUrlText());
        return addresses;
    }

private slots:
    // A failed check here makes QtTest skip the test functions, so none runs without isolated
    // preferences or a started server.
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        // Set after the environment has been built, so that requests go to the server process
        // shared by the class.
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    void cleanup() {
        // Pages close while the environment still exists, because their openers resume here and
        // may make calls. Background calls must then drain before the environment they use is
        // destroyed.
        closeAllPages();
        QTRY_COMPARE(BackgroundCall::inFlight(), 0);
        m_env.reset();
    }

    void cleanupTestCase() { m_server.reset(); }

    // Three parts, named by the service's captions once it has answered, each with a
    // thumbnail the service draws.
    void movieInParts() {
        const MediaItem movie = titleNamed(u"movie"_s, u"Los años del río"_s);
        QCOMPARE(movie.partesOrEmpty().size(), 3);
        DetailScreen screen;
        QSignalSpy initFinished(&screen, &DetailScreen::initFinished);
        screen.setItem(movie);
        screen.open();
        // At once from the parts, before the service answers.
        QVERIFY(!screen.isLoadingEpisodes());
        QCOMPARE(screen.episodes().size(), 3);
        QCOMPARE(screen.episodes().first().title, u"Parte 1"_s);
        QVERIFY(initFinished.wait(15000));

        QCOMPARE(screen.episodesHeading(), u"Partes y Versiones Disponibles"_s);
        QCOMPARE(screen.episodeCountText(), u"3 partes"_s);
        // The service's answer may rename the parts, but their addresses and order must stay those
        // of the title.
        QCOMPARE(rawAddresses(screen.episodes()), movie.partesOrEmpty());
        const EpisodeListModel *cards = screen.episodeModel();
        QCOMPARE(cards->rowCount(), 3);
        const QModelIndex first = cards->index(0);
        QVERIFY(!cards->data(first, EpisodeListModel::DurationRole).toString().isEmpty());
        QCOMPARE(cards->data(first, EpisodeListModel::TitleRole).toString(),
                 screen.episodes().first().captionText());
        QCOMPARE(screen.typeLabel(), u"MOVIE"_s);
        QCOMPARE(screen.ratingText(), movie.ratingText() + u"/10"_s);
        QCOMPARE(screen.headerImageUrl(), movie.bannerUrlText());

        // The card must hold a complete address, since it is fetched as it stands. fromData()
        // gives a null image for bytes it cannot decode, so the last check shows that a real
        // picture came back and not just a 200.
        const QString thumbnail = cards->data(first, EpisodeListModel::ThumbnailRole).toString();
        QVERIFY2(thumbnail.startsWith(m_server->baseUrl() + u"/thumb?url="_s),
                 qPrintable(thumbnail));
        const LoopbackFetch::Reply reply = waitForTask(LoopbackFetch::get(QUrl(thumbnail)));
        QCOMPARE(reply.status, 200);
        QVERIFY(!QImage::fromData(reply.body).isNull());
    }

    // A show the service lists as one entry per season: three seasons, the first on view;
    // switching shows that season's episodes.
    void seriesWithSeasons() {
        const MediaItem series = titleNamed(u"series"_s, u"Marea alta"_s);
        // Checks the optional before the size; the later series.seasons->at(1) relies on both.
        QVERIFY(series.seasons && series.seasons->size() == 3);
        DetailScreen screen;
        QVERIFY(openAndSettle(screen, series));
        QCOMPARE(screen.seasons().size(), 3);
        QVERIFY(screen.showSeasonSelector());
        QVERIFY(!screen.showQualitySelector());
        QCOMPARE(screen.selectedSeasonIndex(), 0);
        QCOMPARE(screen.episodesHeading(), u"Episodios • Temporada 1"_s);
        QCOMPARE(screen.episodeCountText(), u"6 episodios"_s);
        // The second season shows its count before it has ever been selected.
        QCOMPARE(screen.seasonEntries().at(1).toMap().value(u"chip"_s).toString(), u"6 ep"_s);

        // Created after the opening is over, so the wait below is for the season picked here.
        QSignalSpy settled(&screen, &DetailScreen::selectionSettled);
        screen.selectSeason(1);
        QCOMPARE(screen.episodesHeading(), u"Episodios • Temporada 2"_s);
        // Checked twice: at once, when the list is built from the season's own parts, and again
        // after the service's answer, which adds numbered titles and durations but must not change
        // the addresses.
        QCOMPARE(rawAddresses(screen.episodes()), series.seasons->at(1).partesOrEmpty());
        QVERIFY(settled.wait(15000));
        QCOMPARE(rawAddresses(screen.episodes()), series.seasons->at(1).partesOrEmpty());
        QVERIFY(screen.episodes().first().title.startsWith(u"1. "_s));
        QVERIFY(!screen.episodes().first().durationText().isEmpty());
    }

    // A show delivered with its season list inside it.
    void seriesWithEmbeddedSeasons() {
        const MediaItem series = titleNamed(u"series"_s, u"Los vecinos del quinto"_s);
        DetailScreen screen;
        QVERIFY(openAndSettle(screen, series));
        QCOMPARE(screen.seasons().size(), 2);
        // The first embedded season is on view without a selection having been made.
        QCOMPARE(rawAddresses(screen.episodes()), series.seasons->at(0).partesOrEmpty());
        QSignalSpy settled(&screen, &DetailScreen::selectionSettled);
        screen.selectSeason(1);
        QVERIFY(settled.wait(15000));
        QCOMPARE(rawAddresses(screen.episodes()), series.seasons->at(1).partesOrEmpty());
    }

    void movieWithQualities() {
        const MediaItem movie = titleNamed(u"movie"_s, u"El eco de Marte"_s);
        DetailScreen screen;
        QVERIFY(openAndSettle(screen, movie));
        QCOMPARE(screen.qualities(), (QStringList{u"1080p"_s, u"720p"_s}));
        QVERIFY(screen.showQualitySelector());
        QCOMPARE(rawAddresses(screen.episodes()), movie.partesOrEmpty());
        // Picks 1080p before 720p, so the final list has to come from the second pick and not from
        // whatever the page opened with.
        screen.selectQuality(u"1080p"_s);
        QCOMPARE(screen.selectedQuality(), u"1080p"_s);
        screen.selectQuality(u"720p"_s);
        QCOMPARE(screen.selectedQuality(), u"720p"_s);
        QCOMPARE(rawAddresses(screen.episodes()), movie.qualityParts(u"720p"_s));
        QCOMPARE(screen.episodes().size(), 2);
    }

    // The watchlist button changes the active profile's list on the service too.
    void watchlistReachesTheService() {
        // The token comes first because loading the profiles, and so finding an active one, is
        // done as the signed-in demo user.
        m_env->setToken(m_server->demoToken());
        waitForTask(ProfileService::instance()->loadProfiles());
        const std::optional<QString> profile = ProfileService::instance()->activeProfileId();
        QVERIFY(profile);
        const MediaItem movie = titleNamed(u"movie"_s, u"Órbita cero"_s);
        // Reads the list back from the service on each call, so it does not depend on what the
        // page believes.
        const auto onService = [&] {
            const QList<MediaItem> list =
                waitForTask(ApiService::instance()->getProfileWatchlist(*profile));
            return std::any_of(list.cbegin(), list.cend(),
                               [&](const MediaItem &entry) { return entry.id == movie.id; });
        };
        QVERIFY(!onService());

        DetailScreen screen;
        QVERIFY(openAndSettle(screen, movie));
        QVERIFY(!screen.isInWatchlist());
        screen.toggleWatchlist();
        QVERIFY(screen.isInWatchlist());
        QCOMPARE(screen.watchlistLabel(), u"En Mi Lista"_s);
        // The page's own state flips at once and the service is told by a background call, so the
        // service is asked only after no call is in flight.
        QTRY_COMPARE(BackgroundCall::inFlight(), 0);
        QVERIFY(onService());
        // Taking the title off again tests the removal and also leaves the shared server's list as
        // it was found.
        screen.toggleWatchlist();
        QVERIFY(!screen.isInWatchlist());
        QTRY_COMPARE(BackgroundCall::inFlight(), 0);
        QVERIFY(!onService());
    }

    // "Reproducir" on the second season: its first episode, its raw address, and the next
    // episode's action; the player's "next" opens the following one.
    void playHandsTheEpisodeToThePlayer() {
        // Without a token play() would open the sign-in page instead of the player.
        m_env->setToken(m_server->demoToken());
        const MediaItem series = titleNamed(u"series"_s, u"Marea alta"_s);
        DetailScreen screen;
        QVERIFY(openAndSettle(screen, series));
        QSignalSpy settled(&screen, &DetailScreen::selectionSettled);
        screen.selectSeason(1);
        QVERIFY(settled.wait(15000));

        PushedPages pages;
        screen.play();
        QTRY_COMPARE(pages.count(kPlayer), 1);
        QVariantMap props = pages.last(kPlayer);
        const QStringList parts = series.seasons->at(1).partesOrEmpty();
        QCOMPARE(props.value(u"title"_s).toString(), u"Marea alta"_s);
        QCOMPARE(props.value(u"episodeTitle"_s).toString(), screen.episodes().at(0).title);
        QCOMPARE(props.value(u"streamUrl"_s).toString(), parts.at(0));
        // The player gets the id of the series itself, even though the episode belongs to its
        // second season.
        QCOMPARE(props.value(u"mediaId"_s).toString(), series.id);
        QCOMPARE(props.value(u"mediaType"_s).toString(), u"series"_s);
        QCOMPARE(props.value(u"genres"_s).toStringList(), series.genres);
        QCOMPARE(props.value(u"nextEpisodeTitle"_s).toString(), screen.episodes().at(1).title);
        QCOMPARE(props.value(u"hasNextEpisode"_s).toBool(), true);
        QCOMPARE(props.value(u"hasPreviousEpisode"_s).toBool(), false);
        QVERIFY(props.value(u"imageUrl"_s).toString().startsWith(m_server->baseUrl()));

        // Closing the player with this result is how it asks for the next episode; the page
        // answers by pushing a second player, so the count of pushes goes to 2.
        PageNavigator::instance()->pop(DetailScreen::kNextResult);
        QTRY_COMPARE(pages.count(kPlayer), 2);
        props = pages.last(kPlayer);
        QCOMPARE(props.value(u"streamUrl"_s).toString(), parts.at(1));
        QCOMPARE(props.value(u"hasPreviousEpisode"_s).toBool(), true);
    }
};

// A QCoreApplication is enough: the page is tested without a view, and QImage decodes without a
// GUI application.
QTEST_GUILESS_MAIN(TestDetailScreen)
#include "tst_DetailScreen.moc"
