// Renders the home page to PNG files in <build>/screenshots against zentu-devserver: a
// guest, a signed-in viewer, a kids profile, the loading view, the failed view (nothing
// listening on the service's port), and a card under the pointer next to one with keyboard
// focus, at 1280x720, 1920x1080 and 700x800.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "BackgroundCall.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "NetworkImagesSettled.h"
#include "ProfileService.h"
#include "TestPaths.h"
#include "WatchHistoryService.h"

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

const QList<QSize> kSizes{QSize(1280, 720), QSize(1920, 1080), QSize(700, 800)};

} // namespace

class TestHomeScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    QDir m_out;

    HomeScreen *screenOf(const AppWindowFixture &app) const {
        QQuickItem *view = app.item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    void resizeTo(AppWindowFixture &app, const QSize &size) {
        // The narrow layout lies below the window's usual minimum width.
        app.window()->setMinimumSize(QSize(320, 320));
        app.window()->resize(size);
        QTRY_COMPARE(app.window()->size(), size);
    }

    void save(AppWindowFixture &app, const QString &name, int settleMs = 600) {
        QTest::qWait(settleMs);
        const QImage image = app.window()->grabWindow();
        QVERIFY(!image.isNull());
        const QString file = m_out.filePath(
            u"%1-%2x%3.png"_s.arg(name).arg(app.window()->width()).arg(app.window()->height()));
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // Brings the app up, waits for the home rows, and saves it at every size.
    void renderHome(const QString &name) {
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(screenOf(app) && !screenOf(app)->isLoading(), 30000);
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            // Posters and banners are drawn by the service on first request.
            QTest::qWait(300);
            QTRY_VERIFY_WITH_TIMEOUT(networkImagesSettled(app.window()), 30000);
            save(app, name);
        }
    }

private slots:
    void initTestCase() {
        m_out.setPath((binaryDir().isEmpty() ? QDir::currentPath() : binaryDir()) +
                      u"/screenshots"_s);
        QVERIFY(m_out.mkpath(u"."_s));
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    void cleanup() { m_env.reset(); }

    void guest() { renderHome(u"home-guest"_s); }

    void signedIn() {
        m_env->setToken(m_server->demoToken());
        // Two titles watched part-way, so "Continuar viendo" has something to show.
        QCoro::waitFor(ProfileService::instance()->loadProfiles());
        const QList<MediaItem> movies =
            QCoro::waitFor(ApiService::instance()->getContents(u"movie"_s, 4, false));
        QVERIFY(movies.size() >= 4);
        const std::optional<QString> episodes[] = {std::nullopt, u"Parte 1"_s};
        for (int i = 0; i < 2; ++i) {
            const MediaItem &movie = movies.at(2 + i);
            WatchHistoryService::instance()->saveProgress(
                PlaybackProgress{.mediaId = movie.id,
                                 .title = movie.title,
                                 .type = movie.type,
                                 .imageUrl = movie.imageUrl,
                                 .bannerUrl = movie.bannerUrl,
                                 .episodeTitle = episodes[i],
                                 .rawUrl = u"raw-"_s + movie.id,
                                 .positionMillis = 1'500'000 + i * 1'200'000,
                                 .durationMillis = 5'400'000,
                                 .genres = movie.genres});
        }
        QTRY_COMPARE(BackgroundCall::inFlight(), 0);
        renderHome(u"home-signed-in"_s);
    }

    void kidsProfile() {
        m_env->setToken(m_server->demoToken());
        // The remembered profile is the one made active when the profiles load.
        const QList<AccountProfile> profiles =
            QCoro::waitFor(ProfileService::instance()->loadProfiles());
        const auto kids = std::find_if(profiles.cbegin(), profiles.cend(),
                                       [](const AccountProfile &p) { return p.isKids; });
        QVERIFY(kids != profiles.cend());
        ProfileService::instance()->setActiveProfile(*kids);
        renderHome(u"home-kids"_s);
    }

    void hoverAndFocus() {
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(screenOf(app) && !screenOf(app)->isLoading(), 30000);
        resizeTo(app, QSize(1280, 720));
        auto *flick = app.item(u"homeLoadedView"_s);
        QQuickItem *shelf = app.item(u"top10Shelf"_s);
        QVERIFY(flick && shelf);
        flick->setProperty("contentY", shelf->y() - 80);
        QTest::qWait(300);
        QTRY_VERIFY_WITH_TIMEOUT(networkImagesSettled(app.window()), 30000);
        // Keyboard focus on the first card (Tab), the pointer over the second.
        QQuickItem *card = nullptr;
        QList<QQuickItem *> queue{shelf};
        QList<QQuickItem *> cards;
        while (!queue.isEmpty()) {
            QQuickItem *current = queue.takeFirst();
            if (current->activeFocusOnTab() && current->isVisible() &&
                current->objectName() != u"seeAll")
                cards.append(current);
            queue += current->childItems();
        }
        QVERIFY2(cards.size() >= 2, "no focusable cards in the top-ten row");
        card = cards.at(0);
        card->forceActiveFocus(Qt::TabFocusReason);
        QTest::mouseMove(app.window(), AppWindowFixture::centerOf(cards.at(1)));
        save(app, u"home-hover-focus"_s, 800);
    }

    // No answer ever comes: the animated logo stays.
    void loading() {
        m_env->server().setHandler([](const RecordedRequest &) {
            ScriptedResponse never;
            never.kind = ScriptedResponse::Kind::NeverAnswer;
            return never;
        });
        ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY(app.item(u"homeLoadingView"_s));
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            save(app, u"home-loading"_s);
        }
    }

    // Nothing listens on the service's port: the failed view, as a viewer meets it.
    void failed() {
        ApiConstantsTesting::setBaseUrl(ApiTestEnvironment::unreachableBaseUrl());
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(screenOf(app) && screenOf(app)->hasError(), 30000);
        QTRY_VERIFY(app.item(u"homeFailedView"_s));
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            save(app, u"home-failed"_s);
        }
    }
};

ZENTU_GUI_TEST_MAIN(TestHomeScreenshots)
#include "tst_HomeScreenshots.moc"
