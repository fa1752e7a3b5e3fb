// Renders the account page to PNG files in <build>/screenshots at 1280x720, 1920x1080 and
// 700x800: a guest with empty and with full lists, a signed-in viewer with every tab full
// and (another account) empty, the devices and profiles tabs empty and failed (scripted
// service), the account out of reach, both confirmation dialogs, and the link card with
// the service's refusal under the code field.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "BackgroundCall.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "LoopbackFetch.h"
#include "NetworkImagesSettled.h"
#include "ProfileScreen.h"
#include "ProfileService.h"
#include "TaskWaiting.h"
#include "TestPaths.h"
#include "WatchHistoryService.h"
#include "WatchlistService.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// Used by every test through renderTabs() or a loop of its own, so one more size adds a picture of
// each state.
const QList<QSize> kSizes{QSize(1280, 720), QSize(1920, 1080), QSize(700, 800)};
// Indexed by the section number given to setSelectedSection(): section 2 is saved as "devices".
// The order has to follow the page's tabs.
const QStringList kTabNames{u"watchlist"_s, u"history"_s, u"devices"_s, u"profiles"_s};

} // namespace

// One development server runs for all tests, and init() points the app at it with a fresh
// environment and no token, which makes a guest the starting point. A test then sets a token,
// fills lists or swaps in a scripted or unreachable service, all before the window starts, so that
// the page loads with that state. openProfile() brings the page up, and renderTabs() or a loop
// over the sizes takes the pictures through save().
class TestProfileScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    // Rebuilt for each test. Its scripted server answers only in the tests that point the base
    // address at it; the others talk to m_server.
    std::unique_ptr<ApiTestEnvironment> m_env;
    QDir m_out;

    static ProfileScreen *profileOf(const AppWindowFixture &app) {
        QQuickItem *view = app.item(u"profileScreenView"_s);
        return view ? view->property("screen").value<ProfileScreen *>() : nullptr;
    }

    // Brings the app up and opens the account page from the home page's avatar button.
    ProfileScreen *openProfile(AppWindowFixture &app) {
        // Null stands for any step that failed or took too long, so callers check the pointer
        // before they look at the screen's state.
        if (!app.start())
            return nullptr;
        QQuickItem *home = nullptr;
        if (!QTest::qWaitFor([&] { return (home = app.item(u"homeScreenView"_s)) != nullptr; }))
            return nullptr;
        home->property("screen").value<HomeScreen *>()->openProfile();
        ProfileScreen *screen = nullptr;
        // The lambda stores the screen as it checks it, so after a successful wait the pointer is
        // set and its loading has ended, whether with data or with a failure.
        if (!QTest::qWaitFor(
                [&] { return (screen = profileOf(app)) != nullptr && !screen->isLoading(); },
                30000))
            return nullptr;
        return screen;
    }

    void resizeTo(AppWindowFixture &app, const QSize &size) {
        // Lowered first, since the window has to take on the exact size for the comparison to
        // pass, down to a width of 700.
        app.window()->setMinimumSize(QSize(320, 320));
        app.window()->resize(size);
        QTRY_COMPARE(app.window()->size(), size);
    }

    // Scrolls the page so that the section tabs are near the top (or back to the top).
    static void scrollToTabs(AppWindowFixture &app, bool toTabs) {
        auto *body = app.item(u"profileBody"_s);
        auto *tabs = app.item(u"sectionTabs"_s);
        // Leaves the scroll position alone when the page has no body or tabs.
        if (!body || !tabs)
            return;
        auto *content = body->property("contentItem").value<QQuickItem *>();
        // Measured against the scrolled content, so the result doesn't depend on the present
        // scroll position. The 16 leaves a small gap above the tabs: tabs at 420 give a target of
        // 404.
        const qreal top = toTabs && content ? tabs->mapToItem(content, QPointF(0, 0)).y() - 16 : 0;
        // A page shorter than its view gives 0 instead of a negative number, which std::clamp
        // could not take as its upper bound. With a content height of 1000 and a view of 800 the
        // limit is 200, so a target of 404 ends at 200.
        const qreal maximum =
            std::max(0.0, body->property("contentHeight").toReal() - body->height());
        body->setProperty("contentY", std::clamp(top, 0.0, maximum));
    }

    void save(AppWindowFixture &app, const QString &name, int settleMs = 500) {
        // The pointer rests on the empty margin, so that nothing is drawn as hovered.
        QTest::mouseMove(app.window(),
                         QPoint(app.window()->width() - 4, app.window()->height() / 2));
        QTest::qWait(300);
        // Pictures from the service are drawn on first request; empty states have none.
        // A picture that never settles is drawn as it is: the page around it still counts.
        static_cast<void>(
            QTest::qWaitFor([&] { return networkImagesSettled(app.window()); }, 3000));
        QTest::qWait(settleMs);
        const QImage image = app.window()->grabWindow();
        QVERIFY(!image.isNull());
        const QString file = m_out.filePath(u"profile-%1-%2x%3.png"_s.arg(name)
                                                .arg(app.window()->width())
                                                .arg(app.window()->height()));
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // Every size: the header at the top, then each of the given tabs scrolled into view.
    void renderTabs(AppWindowFixture &app, ProfileScreen *screen, const QString &name,
                    const QList<int> &tabs) {
        // The list of tabs must not be empty, as its first entry is also the one selected under
        // the header picture. Tabs {0, 1, 2} give four pictures per size, twelve in all, such as
        // profile-guest-empty-header-1280x720.png and profile-guest-empty-watchlist-1280x720.png.
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            screen->setSelectedSection(tabs.first());
            scrollToTabs(app, false);
            save(app, name + u"-header"_s);
            for (int tab : tabs) {
                screen->setSelectedSection(tab);
                // The new tab's content needs a moment to be laid out, because scrollToTabs()
                // reads the content height to find how far it may scroll.
                QTest::qWait(100);
                scrollToTabs(app, true);
                save(app, name + u'-' + kTabNames.at(tab));
            }
        }
    }

    // Takes the titles for both lists from one catalogue answer without overlap: with 7 and 3,
    // movies 0 to 6 go to the watchlist and movies 7 to 9 to the history.
    void fillLists(int titles, int entries) {
        const QList<MediaItem> movies =
            waitForTask(ApiService::instance()->getContents(u"movie"_s, 30, false));
        QVERIFY(movies.size() >= titles + entries);
        // Added from the last to the first, which makes movie 0 the latest addition.
        for (int i = titles - 1; i >= 0; --i)
            WatchlistService::instance()->addToWatchlist(movies.at(i));
        // Alternates by index, so the history shows entries with and without an episode title: of
        // three, the first and third have one.
        const std::optional<QString> episodes[] = {u"Parte 1"_s, std::nullopt};
        for (int i = 0; i < entries; ++i) {
            const MediaItem &movie = movies.at(titles + i);
            // Each entry is 15 minutes further on than the one before, out of 90: 10, 25 and 40
            // minutes for three entries, so the progress differs from row to row. The last one has
            // no banner, which shows how the page draws an entry with only its imageUrl.
            WatchHistoryService::instance()->saveProgress(
                PlaybackProgress{.mediaId = movie.id,
                                 .title = movie.title,
                                 .type = movie.type,
                                 .imageUrl = movie.imageUrl,
                                 .bannerUrl = i == entries - 1 ? std::nullopt : movie.bannerUrl,
                                 .episodeTitle = episodes[i % 2],
                                 .rawUrl = u"raw-"_s + movie.id,
                                 .positionMillis = 600'000 + i * 900'000,
                                 .durationMillis = 5'400'000,
                                 .genres = movie.genres});
        }
        // Waits for the background calls started by the additions, so that the window opens on
        // lists that are already complete.
        QTRY_COMPARE(BackgroundCall::inFlight(), 0);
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
        // Only the default: tests with a scripted or unreachable service replace this address
        // before they start the window.
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    void cleanup() { m_env.reset(); }

    // Opens the page by hand, because openProfile() waits for the loading to end and here it never
    // does.
    void loading() {
        m_env->server().setHandler(
            [](const RecordedRequest &) { return ScriptedResponse::neverAnswer(); });
        // Any token will do, since the scripted server answers no request.
        m_env->setToken(u"tok"_s);
        ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        AppWindowFixture app;
        QVERIFY(app.start());
        QQuickItem *home = nullptr;
        QTRY_VERIFY((home = app.item(u"homeScreenView"_s)) != nullptr);
        home->property("screen").value<HomeScreen *>()->openProfile();
        QTRY_VERIFY(app.item(u"profileLoading"_s));
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            save(app, u"loading"_s);
        }
    }

    void guestEmpty() {
        AppWindowFixture app;
        ProfileScreen *screen = openProfile(app);
        QVERIFY(screen && !screen->isSignedIn());
        renderTabs(app, screen, u"guest-empty"_s, {0, 1, 2});
    }

    void guestFull() {
        // Filled before the window exists; the services are shared in the process, so the page
        // finds the lists when it loads.
        fillLists(7, 3);
        AppWindowFixture app;
        ProfileScreen *screen = openProfile(app);
        QVERIFY(screen && !screen->watchlist().isEmpty());
        renderTabs(app, screen, u"guest-full"_s, {0, 1});
    }

    // One long visit, because its later pictures need the full lists and the linked television:
    // first the tabs, then the two dialogs, and last the refused code.
    void signedInFull() {
        m_env->setToken(m_server->demoToken());
        QVERIFY(!waitForTask(ProfileService::instance()->loadProfiles()).isEmpty());
        fillLists(7, 3);
        // A television linked earlier.
        const auto code = waitForTask(
            LoopbackFetch::send("POST", m_server->url(u"/api/auth/activate/code"_s),
                                {{"X-API-Token", DevServerProcess::clientKey().toUtf8()}}));
        const QString text = QString::fromUtf8(code.body);
        // The code is cut straight out of the answer's text: the "ZEN-" mark and the four
        // characters after it, eight in all, as in ZEN-AB12. The same eight characters serve for
        // linking and for the poll below.
        const qsizetype at = text.indexOf(u"ZEN-"_s);
        QVERIFY(at >= 0);
        const QVariantMap linked = waitForTask(ApiService::instance()->linkDeviceWithCode(
            text.mid(at, 8), u"Smart TV del salón"_s, u"tv"_s));
        QVERIFY(linked.value(u"success"_s).toBool());
        // The television's own poll signs it in, and the account lists it from then on.
        const auto poll = waitForTask(
            LoopbackFetch::get(m_server->url(u"/api/auth/activate/check?code="_s + text.mid(at, 8)),
                               {{"X-API-Token", DevServerProcess::clientKey().toUtf8()}}));
        QVERIFY(poll.body.contains("token"));

        // Started only now, so that the page's first load already includes the television.
        AppWindowFixture app;
        ProfileScreen *screen = openProfile(app);
        QVERIFY(screen && screen->isSignedIn());
        renderTabs(app, screen, u"signed-in"_s, {0, 1, 2, 3});

        // The two confirmations.
        resizeTo(app, kSizes.first());
        screen->setSelectedSection(1);
        // The dialog stays open while the window changes size, so one request serves all three
        // pictures.
        screen->requestClearHistory();
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            save(app, u"dialog-clear-history"_s);
        }
        // Dismissed and not confirmed, here and for the device below, so nothing is deleted.
        screen->dismissClearHistory();
        screen->setSelectedSection(2);
        LinkedDevices *devices = screen->linkedDevices();
        // Looks for a device other than this one, which is the television linked above; without it
        // there would be nothing to ask about.
        const auto other = std::find_if(devices->devices().cbegin(), devices->devices().cend(),
                                        [](const UserDevice &d) { return !d.isCurrent; });
        QVERIFY(other != devices->devices().cend());
        devices->requestRevoke(QVariant::fromValue(*other));
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            save(app, u"dialog-revoke"_s);
        }
        devices->dismissRevoke();

        // A code the service does not know: its words under the field.
        devices->setLinkDeviceType(u"tablet"_s);
        devices->setLinkCode(u"zzzz"_s);
        // Set up before link() is called, so the signal can't be missed however early it comes.
        QSignalSpy finished(devices, &LinkedDevices::linkFinished);
        devices->link();
        QVERIFY(finished.wait(10000));
        QVERIFY(!devices->linkError().isEmpty());
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            // The devices section is still selected from the dialog before, so scrolling to the
            // tabs brings the link card and its error into view.
            scrollToTabs(app, true);
            save(app, u"link-error"_s);
        }
    }

    // The guest token still belongs to an account, so the page counts as signed in, unlike in
    // guestEmpty(), where no token is set.
    void signedInEmpty() {
        m_env->setToken(m_server->guestToken());
        AppWindowFixture app;
        ProfileScreen *screen = openProfile(app);
        QVERIFY(screen && screen->isSignedIn());
        renderTabs(app, screen, u"signed-in-empty"_s, {0, 1, 3});
    }

    // The devices and profiles tabs with nothing in them, and failed: a scripted account.
    void scriptedTabs_data() {
        // "failing" names the group of requests the scripted service refuses: empty for none,
        // "lists" for everything besides the account check and the profiles, "profiles" for the
        // profiles alone. Each row draws only the tabs its state affects.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QList<int>>("tabs");
        QTest::newRow("nothing") << u"signed-in-none"_s << QString() << QList<int>{2, 3};
        QTest::newRow("lists and devices failed")
            << u"signed-in-failed"_s << u"lists"_s << QList<int>{0, 1, 2};
        QTest::newRow("profiles failed")
            << u"signed-in-profiles-failed"_s << u"profiles"_s << QList<int>{3};
    }

    void scriptedTabs() {
        QFETCH(QString, name);
        QFETCH(QString, failing);
        QFETCH(QList<int>, tabs);
        const QByteArray account =
            R"({"authenticated": true, "user": {"first_name": "Marta", "username": "marta"}})";
        // The order of the checks matters. The account check comes first and succeeds in every
        // row, so the page is signed in whatever else fails. Profiles are handled before the
        // refusal of the lists, so the "lists" row still gets its one profile, which the check
        // further down relies on.
        m_env->server().setHandler([&](const RecordedRequest &request) {
            const auto down = ScriptedResponse::json(500, R"({"error": "down"})");
            if (request.path == "/api/auth/check")
                return ScriptedResponse::json(200, account);
            if (request.path == "/api/user/profiles") {
                if (failing == u"profiles")
                    return down;
                // Only the row without failures has an empty profile list.
                return failing.isEmpty()
                           ? ScriptedResponse::json(200, R"({"profiles": []})")
                           : ScriptedResponse::json(
                                 200, R"({"profiles": [{"id": "p1", "name": "Marta"}]})");
            }
            if (failing == u"lists")
                return down;
            if (request.path == "/api/auth/devices")
                return ScriptedResponse::json(200, R"({"devices": []})");
            // Whatever else the app asks for gets a plain success, so that no other failure shows
            // up in the pictures.
            return ScriptedResponse::json(200, R"({"success": true})");
        });
        m_env->setToken(u"tok"_s);
        ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        if (failing == u"lists") {
            // What the device holds, under the notice that it could not be synchronised.
            QVERIFY(!waitForTask(ProfileService::instance()->loadProfiles()).isEmpty());
            // An item with nothing filled in is enough to keep the list from being empty.
            WatchlistService::instance()->addToWatchlist(MediaItem());
        }
        AppWindowFixture app;
        ProfileScreen *screen = openProfile(app);
        QVERIFY(screen && screen->isSignedIn());
        renderTabs(app, screen, name, tabs);
    }

    // The token is set although nobody can confirm it: the page has to tell a service out of reach
    // from a viewer who is not signed in. openProfile() still returns, since a failed load also
    // ends the loading.
    void unreachable() {
        ApiConstantsTesting::setBaseUrl(ApiTestEnvironment::unreachableBaseUrl());
        m_env->setToken(u"tok"_s);
        AppWindowFixture app;
        ProfileScreen *screen = openProfile(app);
        QVERIFY(screen && screen->accountUnreachable());
        renderTabs(app, screen, u"unreachable"_s, {2});
    }
};

ZENTU_GUI_TEST_MAIN(TestProfileScreenshots)
#include "tst_ProfileScreenshots.moc"
