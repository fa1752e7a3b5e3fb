// The account page's logic against zentu-devserver on 127.0.0.1: what a guest and a
// signed-in viewer get, signing out, linking a second device by its code and signing it
// out again, the service's refusals shown, the lists after a removal, and the pages it
// opens.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "BackgroundCall.h"
#include "DevServerProcess.h"
#include "IsolatedPreferences.h"
#include "LoopbackFetch.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "ProfileScreen.h"
#include "ProfileService.h"
#include "TaskWaiting.h"
#include "WatchHistoryService.h"
#include "WatchlistService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// The id is what the tests look for later, so each test picks its own and finds its item among
// whatever else the account holds.
MediaItem title(const QString &id) {
    MediaItem item;
    item.id = id;
    item.title = u"Título "_s + id;
    item.type = u"movie"_s;
    return item;
}

// The designated initialisers have to follow the order in which the fields are declared. The
// address is built from the id so that a test can recognise it in the player's properties, and
// 60,000 of the fixed 600,000 milliseconds is 10 percent watched.
PlaybackProgress watched(const QString &id, qint64 positionMillis) {
    return PlaybackProgress{.mediaId = id,
                            .title = u"Título "_s + id,
                            .type = u"movie"_s,
                            .imageUrl = std::nullopt,
                            .bannerUrl = std::nullopt,
                            .episodeTitle = std::nullopt,
                            .rawUrl = u"raw-"_s + id,
                            .positionMillis = positionMillis,
                            .durationMillis = 600'000,
                            .genres = {}};
}

// The spy is connected before open(), because a signal sent during that call would otherwise be
// missed. The result is false if loading does not end within 20 seconds, or if the screen still
// says it is loading after the signal.
bool openAndLoad(ProfileScreen &screen) {
    QSignalSpy loaded(&screen, &ProfileScreen::loaded);
    screen.open();
    // Without a token the load may be over before open() returns.
    return (!loaded.isEmpty() || loaded.wait(20000)) && !screen.isLoading();
}

// The texts include the counts in parentheses, so comparing them checks the tabs and the sizes of
// the lists at once.
QStringList tabLabels(const ProfileScreen &screen) {
    QStringList labels;
    for (const QVariant &tab : screen.tabs())
        labels.append(tab.toMap().value(u"text"_s).toString());
    return labels;
}

} // namespace

// One server process serves the whole class, while the preferences are reset and the environment
// is rebuilt for each test. What a test changes in the demo account may therefore still be there
// in the next one, and the tests that link devices compare with a count taken beforehand instead
// of a fixed number.
class TestProfileScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Declared before m_env, and so destroyed after it: the environment is gone before the process
    // it talked to.
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;

    // What another device does to sign in with a code: asks for one, and later polls it.
    QString newActivationCode() {
        // Sent with the client key and no Authorization header, since the device asking for a code
        // has no account yet. A reply that is not a JSON object gives an empty string, which
        // callers have to check.
        const auto reply = waitForTask(
            LoopbackFetch::send("POST", m_server->url(u"/api/auth/activate/code"_s),
                                {{"X-API-Token", DevServerProcess::clientKey().toUtf8()}}));
        return QJsonDocument::fromJson(reply.body).object().value(u"code"_s).toString();
    }
    // Returns the token the service hands to the other device, or an empty string if the reply
    // holds none. The request does not go through ApiService, so it plays a separate device and
    // leaves this one's token alone.
    QString pollActivationCode(const QString &code) {
        const auto reply = waitForTask(
            LoopbackFetch::get(m_server->url(u"/api/auth/activate/check?code="_s + code),
                               {{"X-API-Token", DevServerProcess::clientKey().toUtf8()}}));
        return QJsonDocument::fromJson(reply.body).object().value(u"token"_s).toString();
    }
    // "METHOD /path" of each API request the service answered after that much of its log.
    QStringList requestsSince(qsizetype logOffset) const {
        // Each log line is split at its spaces. A line counts when its second word is an /api/
        // path and at least one more word follows, so "GET /api/auth/check 200" becomes "GET
        // /api/auth/check" and other output is left out.
        QStringList requests;
        const QStringList lines = m_server->output().mid(logOffset).split(u'\n');
        for (const QString &line : lines) {
            const QStringList words = line.split(u' ');
            if (words.size() > 2 && words.at(1).startsWith(u"/api/"_s))
                requests.append(words.at(0) + u' ' + words.at(1));
        }
        return requests;
    }
    // Asks the service directly whether a token is still good, independently of what the page
    // shows: the tests expect 200 for a linked device and 401 once it has been signed out.
    int checkStatus(const QString &token) {
        const auto reply =
            waitForTask(LoopbackFetch::get(m_server->url(u"/api/auth/check"_s),
                                           {{"X-API-Token", DevServerProcess::clientKey().toUtf8()},
                                            {"Authorization", "Bearer " + token.toUtf8()}}));
        return reply.status;
    }

private slots:
    // If a check fails in here, Qt Test runs none of the tests, so they can rely on valid
    // preferences and a running server.
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        // This has to come after the environment is built, because its constructor points the API
        // at its own scripted server; set earlier, the address would be overwritten and the
        // requests would not reach the development service.
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        // Calls started by a test may outlive its page. They have to finish before the environment
        // goes, or a late answer would arrive during the next test.
        QTRY_COMPARE(BackgroundCall::inFlight(), 0);
        m_env.reset();
    }

    void cleanupTestCase() { m_server.reset(); }

    void guestSeesTheDeviceListsAndThreeTabs() {
        // Both entries are stored before the page exists, so they can only appear through its own
        // reading of the device's lists.
        WatchlistService::instance()->addToWatchlist(title(u"w1"_s));
        WatchHistoryService::instance()->saveProgress(watched(u"h1"_s, 60'000));
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        QVERIFY(!screen.isSignedIn());
        // A guest and an unreachable service both leave isSignedIn() false; this flag is what
        // tells them apart.
        QVERIFY(!screen.accountUnreachable());
        QCOMPARE(screen.watchlist().size(), 1);
        QCOMPARE(screen.history().size(), 1);
        QVERIFY(screen.linkedDevices()->devices().isEmpty());
        QVERIFY(!screen.linkedDevices()->loadFailed());
        QCOMPARE(tabLabels(screen),
                 (QStringList{u"Mi Lista (1)"_s, u"Historial (1)"_s, u"Dispositivos (0)"_s}));
    }

    void signedInLoadsInOrderAndReportsThisDevice() {
        m_env->setToken(m_server->demoToken());
        // The log keeps growing over the whole class, so its length is noted first and only what
        // follows belongs to this load.
        const qsizetype before = m_server->output().size();
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        QVERIFY(screen.isSignedIn());
        QCOMPARE(screen.profiles().size(), 3);
        QVERIFY(!screen.activeProfileId().isEmpty());
        QCOMPARE(tabLabels(screen).size(), 4);
        QVERIFY(tabLabels(screen).last().startsWith(u"Perfiles (3)"_s));
        const QList<UserDevice> devices = screen.linkedDevices()->devices();
        QVERIFY(std::any_of(devices.cbegin(), devices.cend(),
                            [](const UserDevice &d) { return d.isCurrent; }));

        // The service's log has a line per answered request, in the order they were answered.
        const QString profileId = screen.activeProfileId();
        const QString profilePath = u"/api/user/profiles/"_s + profileId;
        QStringList requests;
        // The assignment is inside the condition so that the log is read again at each try. The
        // report of this device is sent without the load waiting for it, so it may appear after
        // loaded() was emitted.
        QTRY_VERIFY_WITH_TIMEOUT(
            (requests = requestsSince(before)).contains(u"POST /api/auth/devices/current"_s),
            10000);
        // The history and the watchlist are requested side by side and may be answered in either
        // order; sorting puts history first for the comparison.
        QStringList syncs = requests.mid(2, 2);
        syncs.sort();
        QCOMPARE(requests.mid(0, 2),
                 (QStringList{u"GET /api/auth/check"_s, u"GET /api/user/profiles"_s}));
        QCOMPARE(syncs, (QStringList{u"GET "_s + profilePath + u"/history"_s,
                                     u"GET "_s + profilePath + u"/watchlist"_s}));
        // Taking everything from the fifth request on also proves that the load sent nothing more
        // than these six.
        QCOMPARE(requests.mid(4),
                 (QStringList{u"GET /api/auth/devices"_s, u"POST /api/auth/devices/current"_s}));
    }

    void signingOutKeepsTheListsAndDropsTheProfilesTab() {
        m_env->setToken(m_server->demoToken());
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        WatchlistService::instance()->addToWatchlist(title(u"kept"_s));
        QSignalSpy refreshed(&screen, &ProfileScreen::listsRefreshed);
        // Removing an id that is not in the list changes nothing, but it makes the page read its
        // lists again and so pick up the item that was added directly to the service object above.
        screen.removeFromWatchlist(QVariant::fromValue(title(u"absent"_s)));
        // The device's own lists are read at once, without waiting for the service.
        QCOMPARE(refreshed.count(), 1);
        // Kept by value, to be compared with what the page holds after signing out.
        const QList<MediaItem> watchlist = screen.watchlist();
        QVERIFY(!watchlist.isEmpty());
        // Index 3 is the fourth tab, the profiles, which is there only while signed in.
        screen.setSelectedSection(3);

        QSignalSpy user(&screen, &ProfileScreen::currentUserChanged);
        screen.logout();
        // The signal may be sent during logout() or later. Waiting without looking at the spy
        // first would time out in the former case.
        QVERIFY(!user.isEmpty() || user.wait(10000));
        QVERIFY(!screen.isSignedIn());
        QVERIFY(!m_env->token());
        QVERIFY(!ProfileService::instance()->hasActiveProfile());
        QVERIFY(ProfileService::instance()->profiles().isEmpty());
        QVERIFY(screen.profiles().isEmpty());
        QVERIFY(screen.linkedDevices()->devices().isEmpty());
        QCOMPARE(screen.watchlist(), watchlist);
        QCOMPARE(tabLabels(screen).size(), 3);
        // The profiles content stays on view until another tab is chosen.
        QCOMPARE(screen.selectedSection(), 3);
        QCOMPARE(screen.shownSection(), 3);
    }

    void linkingAndSigningOutASecondDevice() {
        m_env->setToken(m_server->demoToken());
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        LinkedDevices *devices = screen.linkedDevices();
        // The account is shared with the other tests, so the device to be linked is checked as one
        // more than this count.
        const qsizetype before = devices->count();

        // The television shows its code; the viewer types the part after the prefix, in lower
        // case, and chooses "Computadora".
        const QString code = newActivationCode();
        QVERIFY(code.startsWith(u"ZEN-"_s));
        devices->setLinkDeviceType(u"desktop"_s);
        // "ZEN-AB12" would become "ab12": the field turns it back into upper case, and link() adds
        // the prefix when it sends the code.
        devices->setLinkCode(code.mid(4).toLower());
        QSignalSpy linked(devices, &LinkedDevices::linkFinished);
        QSignalSpy refreshed(devices, &LinkedDevices::devicesRefreshed);
        devices->link();
        // The flag is set before link() returns, so the page can show the wait from the first
        // moment.
        QVERIFY(devices->isLinking());
        QVERIFY(linked.wait(10000));
        QCOMPARE(linked.first().first().toBool(), true);
        QVERIFY(!devices->isLinking());
        QVERIFY(devices->linkCode().isEmpty());
        QVERIFY(devices->linkError().isEmpty());
        QVERIFY(!devices->toastMessage().isEmpty());
        // This is the first reading after the link. The new device is not expected in it yet,
        // because it has not collected its token.
        QVERIFY(refreshed.wait(10000));

        // The other device's poll now hands it its own token, and the list read again a
        // moment after the link shows it without being asked.
        const QString otherToken = pollActivationCode(code);
        QVERIFY(!otherToken.isEmpty());
        QCOMPARE(checkStatus(otherToken), 200);
        QTRY_COMPARE_WITH_TIMEOUT(devices->count(), before + 1,
                                  LinkedDevices::kLinkFollowUpMs + 5000);

        // No event loop runs between this search and the copy made below, so the list cannot be
        // replaced while the iterator is in use.
        const auto linkedDevice = std::find_if(
            devices->devices().cbegin(), devices->devices().cend(),
            [](const UserDevice &d) { return !d.isCurrent && d.deviceType == u"desktop"; });
        QVERIFY(linkedDevice != devices->devices().cend());
        // The name was not typed anywhere: it is the link label of the chosen type "desktop".
        QCOMPARE(linkedDevice->deviceName, u"Computadora"_s);
        // A copy: the list is replaced when it is read again.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const UserDevice other = *linkedDevice;

        // This device cannot be signed out from the list.
        const auto current = std::find_if(devices->devices().cbegin(), devices->devices().cend(),
                                          [](const UserDevice &d) { return d.isCurrent; });
        QVERIFY(current != devices->devices().cend());
        // A request for the current device is ignored, so no dialog opens for it.
        devices->requestRevoke(QVariant::fromValue(*current));
        QVERIFY(!devices->revokeDialogOpen());

        devices->requestRevoke(QVariant::fromValue(other));
        QVERIFY(devices->revokeDialogOpen());
        // The page's own dialogOpen() has to cover the dialogs of the device panel too.
        QVERIFY(screen.dialogOpen());
        QCOMPARE(devices->revokeTitle(), u"¿Cerrar sesión en Computadora?"_s);
        QVERIFY(devices->revokeText().contains(other.formattedLastActive()));
        QSignalSpy revoked(devices, &LinkedDevices::revokeFinished);
        devices->confirmRevoke();
        // The dialog closes on confirming, before the service has answered; the outcome is
        // reported by revokeFinished.
        QVERIFY(!devices->revokeDialogOpen());
        QVERIFY(revoked.wait(10000));
        QCOMPARE(revoked.first().first().toBool(), true);
        // wait() needs a new emission, so the readings recorded after the link do not satisfy it.
        // Only after this one can the count be back where it was.
        QVERIFY(refreshed.wait(10000));
        QCOMPARE(devices->count(), before);
        // The service itself now refuses the other device's token, so the sign-out did more than
        // shorten the list.
        QCOMPARE(checkStatus(otherToken), 401);
    }

    void refusedLinkAndRevokeShowTheServicesMessage() {
        m_env->setToken(m_server->demoToken());
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        LinkedDevices *devices = screen.linkedDevices();

        devices->setLinkCode(u"zzzz"_s);
        QSignalSpy linked(devices, &LinkedDevices::linkFinished);
        devices->link();
        QVERIFY(linked.wait(10000));
        QCOMPARE(linked.first().first().toBool(), false);
        QCOMPARE(devices->linkError(), u"Código inválido o expirado"_s);
        // A refused code stays in the field, in its normalised form, so that the viewer can
        // correct it; after a successful link the field is empty.
        QCOMPARE(devices->linkCode(), u"ZZZZ"_s);
        QVERIFY(!devices->isLinking());
        // Typing again clears the old reason.
        devices->setLinkCode(u"zzz"_s);
        QVERIFY(devices->linkError().isEmpty());

        // A device signed out elsewhere meanwhile: the service says it is not there.
        const QString code = newActivationCode();
        devices->setLinkCode(code);
        QSignalSpy refreshed(devices, &LinkedDevices::devicesRefreshed);
        devices->link();
        QVERIFY(refreshed.wait(10000));
        // The poll has to happen before the second reading: the device shows up in the list once
        // it has collected its token.
        QVERIFY(!pollActivationCode(code).isEmpty());
        // The second read after the link lists it.
        refreshed.clear();
        QVERIFY(refreshed.wait(LinkedDevices::kLinkFollowUpMs + 5000));
        const auto other = std::find_if(devices->devices().cbegin(), devices->devices().cend(),
                                        [](const UserDevice &d) { return !d.isCurrent; });
        QVERIFY(other != devices->devices().cend());
        // A copy: the list is replaced when it is read again.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const UserDevice gone = *other;
        // Signed out directly through the API, behind the panel's back, so the panel goes on
        // listing a device the service no longer has.
        const QVariantMap first = waitForTask(ApiService::instance()->revokeDevice(gone.deviceId));
        QVERIFY(first.value(u"success"_s).toBool());
        const qsizetype shown = devices->count();

        devices->requestRevoke(QVariant::fromValue(gone));
        QSignalSpy revoked(devices, &LinkedDevices::revokeFinished);
        devices->confirmRevoke();
        QVERIFY(revoked.wait(10000));
        QCOMPARE(revoked.first().first().toBool(), false);
        QCOMPARE(devices->toastMessage(), u"Dispositivo no encontrado"_s);
        QVERIFY(devices->toastIsError());
        // A refused sign-out takes nothing off the list, not even when the service says the device
        // is unknown.
        QCOMPARE(devices->count(), shown);
    }

    void removalsAreNotUndoneByTheNextSynchronisation() {
        m_env->setToken(m_server->demoToken());
        // The lists are synchronised under a profile's path, so the profiles are loaded before
        // anything is added; otherwise there would be no profile to send the two entries for.
        QVERIFY(!waitForTask(ProfileService::instance()->loadProfiles()).isEmpty());
        WatchlistService::instance()->addToWatchlist(title(u"gone"_s));
        WatchHistoryService::instance()->saveProgress(watched(u"h-gone"_s, 60'000));
        // Both additions have to reach the service before the page opens, or its synchronisation
        // could read lists without them and the removals below would prove nothing.
        QTRY_COMPARE(BackgroundCall::inFlight(), 0);
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        QVERIFY(!screen.watchlist().isEmpty());
        QVERIFY(!screen.history().isEmpty());

        QSignalSpy refreshed(&screen, &ProfileScreen::listsRefreshed);
        screen.removeFromWatchlist(QVariant::fromValue(title(u"gone"_s)));
        QCOMPARE(refreshed.count(), 1);
        QVERIFY(std::none_of(screen.watchlist().cbegin(), screen.watchlist().cend(),
                             [](const MediaItem &item) { return item.id == u"gone"; }));

        screen.requestClearHistory();
        QVERIFY(screen.clearHistoryDialogOpen());
        // Dismissing closes the dialog and leaves the history as it was; only
        // confirmClearHistory() deletes it.
        QVERIFY(screen.dismissDialog());
        QVERIFY(!screen.clearHistoryDialogOpen());
        QVERIFY(!screen.history().isEmpty());
        screen.requestClearHistory();
        screen.confirmClearHistory();
        QVERIFY(!screen.clearHistoryDialogOpen());
        QTRY_VERIFY(screen.history().isEmpty());

        // Once the service heard of both, a synchronisation keeps them gone.
        QTRY_COMPARE(BackgroundCall::inFlight(), 0);
        // Forgets the emission caused by the removal, so that the spy holds only what retryLists()
        // brings.
        refreshed.clear();
        screen.retryLists();
        QVERIFY(refreshed.wait(10000));
        QVERIFY(screen.history().isEmpty());
        QVERIFY(std::none_of(screen.watchlist().cbegin(), screen.watchlist().cend(),
                             [](const MediaItem &item) { return item.id == u"gone"; }));
    }

    void activatingAProfileShowsItsLists() {
        m_env->setToken(m_server->demoToken());
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        const QString first = screen.activeProfileId();
        const auto other = std::find_if(screen.profiles().cbegin(), screen.profiles().cend(),
                                        [&](const AccountProfile &p) { return p.id != first; });
        QVERIFY(other != screen.profiles().cend());
        // The active id is read at each call, not stored, so the same profile gives one text
        // before it is activated and another afterwards.
        const auto status = [&screen](const AccountProfile &profile) {
            return ProfileScreen::profileStatus(QVariant::fromValue(profile),
                                                profile.id == screen.activeProfileId());
        };
        QCOMPARE(status(*other),
                 other->isKids ? u"Solo contenido animado e infantil"_s : u"Perfil estándar"_s);
        QSignalSpy active(&screen, &ProfileScreen::activeProfileChanged);
        QSignalSpy refreshed(&screen, &ProfileScreen::listsRefreshed);
        screen.activateProfile(QVariant::fromValue(*other));
        // The active profile changes within the call itself, while its lists follow once they have
        // been synchronised, hence the separate wait below.
        QCOMPARE(active.count(), 1);
        QCOMPARE(screen.activeProfileId(), other->id);
        QCOMPARE(status(*other), u"Perfil actualmente en uso"_s);
        QVERIFY(refreshed.wait(10000));
        QCOMPARE(screen.watchlist(), WatchlistService::instance()->getWatchlist());
    }

    void resumingWithoutATokenOpensSignIn() {
        WatchHistoryService::instance()->saveProgress(watched(u"r1"_s, 90'000));
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        screen.resumeFromHistory(QVariant::fromValue(screen.history().first()));
        // Playing needs an account, so without a token the sign-in page comes up instead of the
        // player.
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kSignInPage);
        // Closed without signing in: still a guest, the lists read again.
        QSignalSpy refreshed(&screen, &ProfileScreen::listsRefreshed);
        PageNavigator::instance()->pop();
        // Leaving the sign-in page makes the page read its lists again even when nobody signed in;
        // that may already happen during pop().
        QVERIFY(!refreshed.isEmpty() || refreshed.wait(10000));
        QVERIFY(!screen.isSignedIn());
    }

    void resumingOpensThePlayerWhereTheEntryStopped() {
        m_env->setToken(m_server->demoToken());
        QVERIFY(!waitForTask(ProfileService::instance()->loadProfiles()).isEmpty());
        WatchHistoryService::instance()->saveProgress(watched(u"p1"_s, 90'000));
        QTRY_COMPARE(BackgroundCall::inFlight(), 0);
        ProfileScreen screen;
        QVERIFY(openAndLoad(screen));
        const auto found =
            std::find_if(screen.history().cbegin(), screen.history().cend(),
                         [](const WatchHistoryItem &e) { return e.mediaId == u"p1"; });
        QVERIFY(found != screen.history().cend());
        // A copy: the history is replaced when it is read again.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const WatchHistoryItem entry = *found;
        QSignalSpy refreshed(&screen, &ProfileScreen::listsRefreshed);
        QSignalSpy pushed(PageNavigator::instance(), &PageNavigator::pushRequested);
        screen.resumeFromHistory(QVariant::fromValue(entry));
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kPlayerPage);
        // The third argument of pushRequested carries the properties given to the opened page.
        const QVariantMap properties = pushed.last().at(2).toMap();
        QCOMPARE(properties.value(u"streamUrl"_s).toString(), entry.rawUrl);
        // The player starts at the saved position, 90 seconds in, and not at the beginning.
        QCOMPARE(properties.value(u"startPositionMs"_s).toLongLong(), 90'000);
        QCOMPARE(properties.value(u"title"_s).toString(), entry.title);
        QCOMPARE(properties.value(u"mediaId"_s).toString(), entry.mediaId);
        // Cleared so that only the reading caused by coming back from the player counts.
        refreshed.clear();
        PageNavigator::instance()->pop();
        QVERIFY(refreshed.wait(10000));
    }
};

QTEST_GUILESS_MAIN(TestProfileScreen)
#include "tst_ProfileScreen.moc"
