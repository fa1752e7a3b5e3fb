// Journeys a viewer walks across pages, in the app's real window against zentu-devserver:
// signing in by each method from the home screen, choosing who is watching, watching a
// title and finding it again after the app starts anew on the same data; a title opened
// from the account page while signed out; the desktop's Next key while the sign-in page
// covers the player.
//
// The second start is another run of this program (the same binary, told so by its
// environment), so that nothing the first run holds in memory helps it.
#include "ApiService.h"
#include "AppSession.h"
#include "AppStartup.h"
#include "BackgroundCall.h"
#include "DevServerSignIn.h"
#include "HomeScreen.h"
#include "LoginScreen.h"
#include "MprisMediaSession.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "PlayerScreen.h"
#include "ProfilePickerScreen.h"
#include "ProfileScreen.h"
#include "ProfileService.h"
#include "TaskWaiting.h"
#include "WatchlistService.h"
#include "WindowTyping.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = 30000;
// How far the viewer watches before leaving: well past the 2 s below which nothing is kept.
constexpr qint64 kWatchedMs = 5000;

// What the second start is told by its environment.
constexpr const char *kRestartEnv = "ZENTU_JOURNEY_RESTART";
constexpr const char *kBaseUrlEnv = "ZENTU_JOURNEY_BASE_URL";
constexpr const char *kPreferencesEnv = "ZENTU_JOURNEY_PREFERENCES";
constexpr const char *kTokenEnv = "ZENTU_JOURNEY_TOKEN";
constexpr const char *kMediaIdEnv = "ZENTU_JOURNEY_MEDIA_ID";
constexpr const char *kPositionEnv = "ZENTU_JOURNEY_POSITION";

QQuickItem *findIn(QQuickItem *root, const QString &objectName) {
    if (!root)
        return nullptr;
    QList<QQuickItem *> queue{root};
    while (!queue.isEmpty()) {
        QQuickItem *current = queue.takeFirst();
        if (current->objectName() == objectName && current->isVisible())
            return current;
        queue += current->childItems();
    }
    return nullptr;
}

// What the viewer's own hands do in the window.
class Viewer {
public:
    explicit Viewer(AppWindowFixture &app)
        : m_app(app) {}

    bool click(const QString &objectName) {
        QQuickItem *target = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    // A page sliding in takes no clicks yet.
                    QQuickItem *stack = m_app.item(u"pageStack"_s);
                    if (stack && stack->property("busy").toBool())
                        return false;
                    target = m_app.item(objectName);
                    return target && target->isVisible() && target->isEnabled() &&
                           target->opacity() > 0.99;
                },
                kTimeout))
            return false;
        QTest::mouseClick(m_app.window(), Qt::LeftButton, {}, AppWindowFixture::centerOf(target));
        return true;
    }

    bool clickItem(QQuickItem *target) {
        if (!target)
            return false;
        QQuickItem *stack = m_app.item(u"pageStack"_s);
        if (stack && !QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }))
            return false;
        QTest::mouseClick(m_app.window(), Qt::LeftButton, {}, AppWindowFixture::centerOf(target));
        return true;
    }

    void press(Qt::Key key) { QTest::keyClick(m_app.window(), key); }

    void type(const QString &text) { typeText(m_app.window(), text); }

    [[nodiscard]] QString topPage() const { return PageNavigator::instance()->topPage(); }

private:
    AppWindowFixture &m_app;
};

bool waitForTopPage(const QString &page, int timeout = kTimeout) {
    return QTest::qWaitFor([&] { return PageNavigator::instance()->topPage() == page; }, timeout);
}

// The player on view, once it plays past `position`.
PlayerScreen *playingPast(AppWindowFixture &app, qint64 position) {
    PlayerScreen *player = nullptr;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            player = app.backend<PlayerScreen>(u"playerScreenView"_s);
            return player && player->isPlaying() && player->position() >= position;
        },
        kTimeout + 2 * static_cast<int>(position)));
    return player && player->position() >= position ? player : nullptr;
}

// The entry the service keeps for a title in a profile's history, if any.
std::optional<WatchHistoryItem> serviceEntry(const QString &profileId, const QString &mediaId) {
    const auto history = waitForTask(ApiService::instance()->tryGetProfileHistory(profileId));
    for (const WatchHistoryItem &entry : history.value) {
        if (entry.mediaId == mediaId)
            return entry;
    }
    return std::nullopt;
}

// A media widget of the desktop pressing one of its buttons: a call on the session bus to
// whichever name this process published its media session under.
bool pressMediaButton(const QString &method) {
    const QString path = QString::fromLatin1(MprisMediaSession::kObjectPath);
    const QString member = QString::fromLatin1(MprisMediaSession::kPlayerInterface) + u'.' + method;
    const QString own = QString::fromLatin1(MprisMediaSession::kServiceName);
    for (const QString &name :
         {own, own + u".instance"_s + QString::number(QCoreApplication::applicationPid())}) {
        QProcess send;
        send.start(u"dbus-send"_s,
                   {u"--session"_s, u"--print-reply"_s, u"--dest="_s + name, path, member});
        // The page answers on this very thread: wait without blocking it.
        if (!QTest::qWaitFor([&] { return send.state() == QProcess::NotRunning; }, kTimeout))
            return false;
        if (send.exitStatus() == QProcess::NormalExit && send.exitCode() == 0)
            return true;
    }
    return false;
}

} // namespace

// The first run: everything up to the title watched and the viewer gone.
class TestJourneys : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<AppSession> m_session;

    bool startGuestSession() {
        AppSession::Options options;
        options.requestTimeout = std::chrono::seconds(20);
        m_session = std::make_unique<AppSession>(options);
        m_session->useServer(m_server->baseUrl(), m_server->demoToken());
        return m_session->start();
    }

    // On the sign-in page: the viewer signs in by `method`, as `token` for a pasted token.
    bool signInOnPage(Viewer &viewer, int method, const QString &token) {
        auto *login = m_session->app().backend<LoginScreen>(u"loginScreenView"_s);
        if (!login)
            return false;
        if (method != LoginScreen::kMethodQr &&
            !viewer.click(u"loginMethod"_s + QString::number(method)))
            return false;
        if (method == LoginScreen::kMethodQr) {
            if (!QTest::qWaitFor([&] { return login->qrLoginLink().has_value(); }, kTimeout))
                return false;
            return DevServerSignIn::confirmQrLink(*m_server, *login->qrLoginLink());
        }
        if (method == LoginScreen::kMethodCode) {
            if (!QTest::qWaitFor([&] { return login->activationCode().has_value(); }, kTimeout))
                return false;
            return DevServerSignIn::confirmActivationCode(*m_server, *login->activationCode());
        }
        if (!viewer.click(u"loginTokenField"_s))
            return false;
        viewer.type(token);
        return viewer.click(u"loginSubmitButton"_s);
    }

    // Leaves the player and the title's page, back to where the title was opened from.
    static bool leavePlayerAndTitle(Viewer &viewer) {
        viewer.press(Qt::Key_Escape);
        if (!waitForTopPage(PageFlows::kTitlePage))
            return false;
        viewer.press(Qt::Key_Escape);
        return QTest::qWaitFor([] { return PageNavigator::instance()->depth() == 0; }, kTimeout);
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<DevServerProcess>();
        DevServerProcess::Options options;
        // Clips as long as real ones, so that a title can be left half-way.
        options.mediaProfile = u"small"_s;
        QVERIFY2(m_server->start(options), qPrintable(m_server->errorString()));
    }

    void init() { ProfileService::instance()->clear(); }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        m_session.reset();
    }

    void cleanupTestCase() { m_server.reset(); }

    // Sign in from the home screen, watch, leave; the service has the progress; a second
    // start on the same data offers the title in "Continuar viendo" and resumes it there.
    void signInWatchAndStartAgain_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("demoAccount");
        QTest::addColumn<int>("pickedCard");
        // The demo account has three profiles and this device remembers none: the viewer is
        // asked who is watching. The second account has one, taken without asking.
        QTest::newRow("QR code") << LoginScreen::kMethodQr << true << 1;
        QTest::newRow("TV code") << LoginScreen::kMethodCode << true << 0;
        QTest::newRow("pasted token") << LoginScreen::kMethodToken << false << -1;
    }

    void signInWatchAndStartAgain() {
        QFETCH(int, method);
        QFETCH(bool, demoAccount);
        QFETCH(int, pickedCard);
        QVERIFY(startGuestSession());
        AppWindowFixture &app = m_session->app();
        Viewer viewer(app);
        HomeScreen *home = m_session->home();
        QVERIFY(!home->isSignedIn());

        QVERIFY(viewer.click(u"navLogin"_s));
        QVERIFY(waitForTopPage(PageFlows::kSignInPage));
        const QString token = demoAccount ? m_server->demoToken() : m_server->guestToken();
        QVERIFY(signInOnPage(viewer, method, token));

        QString pickedId;
        if (pickedCard >= 0) {
            QVERIFY(waitForTopPage(PageFlows::kPickerPage));
            auto *picker = app.backend<ProfilePickerScreen>(u"profilePickerScreenView"_s);
            QVERIFY(picker);
            QTRY_VERIFY_WITH_TIMEOUT(!picker->isLoading() && picker->profileCount() > 1, kTimeout);
            // Nobody is taken for the viewer while they choose.
            QVERIFY(!ProfileService::instance()->hasActiveProfile());
            pickedId = picker->profiles().at(pickedCard).id;
            QVERIFY(viewer.click(u"profileCard"_s + QString::number(pickedCard)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(PageNavigator::instance()->depth(), 0, kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(home->isSignedIn(), kTimeout);
        QVERIFY(ProfileService::instance()->hasActiveProfile());
        const QString profileId = *ProfileService::instance()->activeProfileId();
        if (!pickedId.isEmpty())
            QCOMPARE(profileId, pickedId);
        QTRY_VERIFY_WITH_TIMEOUT(!home->isLoading() && !home->movies().isEmpty(), kTimeout);

        // A title, "Reproducir", a few seconds of it, and back home.
        const MediaItem title = home->movies().first();
        home->openDetail(QVariant::fromValue(title));
        QVERIFY(waitForTopPage(PageFlows::kTitlePage));
        QVERIFY(viewer.click(u"detailPlay"_s));
        QVERIFY(waitForTopPage(PageFlows::kPlayerPage));
        QVERIFY(playingPast(app, kWatchedMs));
        QVERIFY(leavePlayerAndTitle(viewer));

        // Kept under the profile on this device and on the service.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::any_of(home->continueWatching().cbegin(), home->continueWatching().cend(),
                        [&](const WatchHistoryItem &entry) { return entry.mediaId == title.id; }),
            kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(BackgroundCall::inFlight(), 0, kTimeout);
        const std::optional<WatchHistoryItem> kept = serviceEntry(profileId, title.id);
        QVERIFY2(kept, "the service has no progress for the title");
        QVERIFY(kept->positionMillis >= kWatchedMs - 1000);

        // The app again, on the same data, in a process of its own.
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kRestartEnv), u"1"_s);
        environment.insert(QString::fromLatin1(kBaseUrlEnv), m_server->baseUrl());
        environment.insert(QString::fromLatin1(kPreferencesEnv), m_session->preferencesDir());
        environment.insert(QString::fromLatin1(kTokenEnv), token);
        environment.insert(QString::fromLatin1(kMediaIdEnv), title.id);
        environment.insert(QString::fromLatin1(kPositionEnv),
                           QString::number(kept->positionMillis));
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::MergedChannels);
        // This run's window would take the keys meant for the second one.
        m_session->closeWindow();
        second.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(
            QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 4 * kTimeout));
        const QString output = QString::fromUtf8(second.readAll());
        QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
                 qPrintable(output));
    }

    // Signed out, a title from the account page's watchlist: "Reproducir" asks for the
    // sign-in, and once signed in the title plays; the account page shows the account.
    void titleFromTheAccountPagePlaysAfterSignIn() {
        QVERIFY(startGuestSession());
        AppWindowFixture &app = m_session->app();
        Viewer viewer(app);
        HomeScreen *home = m_session->home();
        QVERIFY(!home->movies().isEmpty());
        WatchlistService::instance()->addToWatchlist(home->movies().first());

        home->openProfile();
        QVERIFY(waitForTopPage(PageFlows::kAccountPage));
        auto *account = app.backend<ProfileScreen>(u"profileScreenView"_s);
        QVERIFY(account);
        QTRY_VERIFY_WITH_TIMEOUT(!account->isLoading() && !account->watchlist().isEmpty(),
                                 kTimeout);
        QVERIFY(!account->isSignedIn());
        QQuickItem *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(card = findIn(app.item(u"watchlistGrid"_s), u"cardBody"_s),
                                 kTimeout);
        QVERIFY(viewer.clickItem(card));
        QVERIFY(waitForTopPage(PageFlows::kTitlePage));

        QVERIFY(viewer.click(u"detailPlay"_s));
        QVERIFY(waitForTopPage(PageFlows::kSignInPage));
        QVERIFY(signInOnPage(viewer, LoginScreen::kMethodToken, m_server->guestToken()));
        // The second account has one profile: no question, and the title plays.
        QVERIFY(waitForTopPage(PageFlows::kPlayerPage));
        QVERIFY(ProfileService::instance()->hasActiveProfile());
        QVERIFY(playingPast(app, 1000));

        viewer.press(Qt::Key_Escape);
        QVERIFY(waitForTopPage(PageFlows::kTitlePage));
        viewer.press(Qt::Key_Escape);
        QVERIFY(waitForTopPage(PageFlows::kAccountPage));
        QTRY_VERIFY_WITH_TIMEOUT(account->isSignedIn(), kTimeout);
    }

    // The desktop's Next while the sign-in page covers the player: nothing happens under
    // it, and after the sign-in the player plays and can be left.
    void mediaNextUnderTheSignInPage() {
        QVERIFY(startGuestSession());
        AppWindowFixture &app = m_session->app();
        Viewer viewer(app);
        HomeScreen *home = m_session->home();
        const MediaItem title = home->movies().first();
        QVERIFY(!title.partesOrEmpty().isEmpty());
        PageNavigator::instance()->open(PageFlows::kPlayerPage,
                                        {{u"title"_s, title.title},
                                         {u"streamUrl"_s, title.partesOrEmpty().first()},
                                         {u"mediaId"_s, title.id},
                                         {u"mediaType"_s, title.type},
                                         {u"hasNextEpisode"_s, true}});
        QVERIFY(viewer.click(u"playerSignInButton"_s));
        QVERIFY(waitForTopPage(PageFlows::kSignInPage));
        auto *player = app.backend<PlayerScreen>(u"playerScreenView"_s);
        QVERIFY(player);
        QSignalSpy closed(player, &PlayerScreen::closed);

        QVERIFY(pressMediaButton(u"Next"_s));
        // The page would have taken it at once (queued): a round trip later it has not.
        QVERIFY(pressMediaButton(u"PlayPause"_s));
        QVERIFY(closed.isEmpty());
        QVERIFY(player->isOpen());
        QCOMPARE(viewer.topPage(), PageFlows::kSignInPage);

        QVERIFY(signInOnPage(viewer, LoginScreen::kMethodToken, m_server->guestToken()));
        QVERIFY(waitForTopPage(PageFlows::kPlayerPage));
        QVERIFY(playingPast(app, 500));
        viewer.press(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(PageNavigator::instance()->depth(), 0, kTimeout);
    }
};

// The second start: the app on the data the first run left, signed in with its token.
class TestJourneyRestart : public QObject {
    Q_OBJECT

private slots:
    void continueWatchingResumesWhereTheViewerStopped() {
        AppSession::Options options;
        options.preferencesDir = qEnvironmentVariable(kPreferencesEnv);
        options.requestTimeout = std::chrono::seconds(20);
        options.token = qEnvironmentVariable(kTokenEnv);
        AppSession session(options);
        session.useServer(qEnvironmentVariable(kBaseUrlEnv), {});
        QVERIFY(session.start());
        HomeScreen *home = session.home();
        const QString mediaId = qEnvironmentVariable(kMediaIdEnv);
        const qint64 saved = qEnvironmentVariable(kPositionEnv).toLongLong();
        QTRY_VERIFY_WITH_TIMEOUT(
            std::any_of(home->continueWatching().cbegin(), home->continueWatching().cend(),
                        [&](const WatchHistoryItem &entry) { return entry.mediaId == mediaId; }),
            kTimeout);

        Viewer viewer(session.app());
        QVERIFY(viewer.click(u"continueCard"_s));
        QVERIFY(waitForTopPage(PageFlows::kPlayerPage));
        // Resumed at the saved place, not from the start.
        PlayerScreen *player = playingPast(session.app(), saved - 1000);
        QVERIFY(player);
        QVERIFY(player->position() < saved + 20000);
    }
};

int main(int argc, char *argv[]) {
    zentu::AppStartup::prepareProcess();
    QGuiApplication app(argc, argv);
    zentu::AppStartup::prepareApplication(app);
    if (qEnvironmentVariableIsSet(kRestartEnv)) {
        TestJourneyRestart restart;
        return QTest::qExec(&restart, argc, argv);
    }
    TestJourneys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Journeys.moc"
