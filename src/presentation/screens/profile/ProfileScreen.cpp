/*
 * Gathers what the account page shows: the signed-in user, the viewer profiles, the watchlist, the
 * history and the linked devices. open() connects to the services and loads it all in turn,
 * storing the results together at the end. Later actions mostly change a service or show another
 * page through PageFlows, then call _refreshLists() to read the device's lists again, with or
 * without a synchronisation. The _set... methods hold the state and send the signals, and the
 * remaining functions turn it into texts, tabs and layout numbers. Coroutines check after a wait
 * that the page is still there and open before they touch it.
 */
#include "ProfileScreen.h"

#include "ApiService.h"
#include "LibrarySync.h"
#include "LogCategories.h"
#include "PageFlows.h"
#include "ProfileService.h"
#include "WatchHistoryService.h"
#include "WatchlistService.h"

#include <QPointer>

#include <algorithm>

namespace zentu {

namespace {

// Wraps the items for QML in their given order; T has to be a type QVariant can carry.
template <typename T>
QVariantList toValues(const QList<T> &items) {
    QVariantList values;
    values.reserve(items.size());
    for (const T &item : items)
        values.append(QVariant::fromValue(item));
    return values;
}

} // namespace

ProfileScreen::ProfileScreen(QObject *parent)
    : QObject(parent)
    , _linkedDevices(new LinkedDevices(this)) {
    // The devices tab carries a count and the revoke dialog is part of dialogOpen(), so both
    // changes are passed on as this page's own signals. These connections last as long as the
    // page, unlike the ones open() makes and close() drops.
    connect(_linkedDevices, &LinkedDevices::devicesChanged, this, &ProfileScreen::tabsChanged);
    connect(_linkedDevices, &LinkedDevices::revokeCandidateChanged, this,
            &ProfileScreen::dialogOpenChanged);
}

ProfileScreen::~ProfileScreen() {
    close();
}

void ProfileScreen::open() {
    if (_isOpen)
        return;
    _isOpen = true;
    _linkedDevices->setOpen(true);
    // The active profile row follows the service, whoever changes it.
    _connections.append(connect(ProfileService::instance(), &ProfileService::activeProfileChanged,
                                this, &ProfileScreen::activeProfileChanged));
    // A sign-in started from a page opened here (a title's "Reproducir") shows the account.
    _connections.append(
        connect(PageFlows::instance(), &PageFlows::signedIn, this, &ProfileScreen::_onSignedIn));
    static_cast<void>(_loadAllData());
}

void ProfileScreen::close() {
    if (!_isOpen)
        return;
    _isOpen = false;
    _linkedDevices->setOpen(false);
    for (const QMetaObject::Connection &connection : std::as_const(_connections))
        disconnect(connection);
    _connections.clear();
}

void ProfileScreen::reload() {
    if (_isOpen)
        static_cast<void>(_loadAllData());
}

// Asks in sequence, because the later questions depend on the first answer: profiles,
// synchronisation and devices are requested only once a user is known. Nothing but the loading
// flag changes until every answer is in, so the view does not see a half-loaded account.
QCoro::Task<void> ProfileScreen::_loadAllData() {
    QPointer<ProfileScreen> self(this);
    const quint64 generation = ++_loadGeneration;
    // The reference captures stay valid across the waits, since the locals live in the coroutine's
    // frame. `self` is tested before the members are read.
    const auto stale = [&] { return !self || !_isOpen || generation != _loadGeneration; };
    _setLoading(true);

    auto userRequest = ApiService::instance()->tryGetCurrentUser();
    const ApiResult<std::optional<UserProfile>> user = co_await userRequest;
    if (stale())
        co_return;
    if (user.failed)
        qCDebug(lcApp) << "Account page: the service did not say whose the stored token is";

    ApiResult<QList<AccountProfile>> profiles;
    ApiResult<QList<MediaItem>> watchlistSync;
    ApiResult<QList<WatchHistoryItem>> historySync;
    if (user.value) {
        auto setup = PageFlows::instance()->setUpAccount(false);
        const AccountSetup account = co_await setup;
        if (stale())
            co_return;
        profiles = account.profiles;
        watchlistSync = account.lists.watchlist;
        historySync = account.lists.history;
    }
    // The device's own lists, signed in or not.
    const QList<MediaItem> watchlist = WatchlistService::instance()->getWatchlist();
    const QList<WatchHistoryItem> history = WatchHistoryService::instance()->getAll();

    ApiResult<QList<UserDevice>> devices;
    if (user.value) {
        auto devicesRequest = ApiService::instance()->tryGetDevices();
        devices = co_await devicesRequest;
        if (stale())
            co_return;
        _reportCurrentDevice();
    }

    // The user is stored first, because the tabs that the later signals make a view read depend on
    // whether somebody is signed in.
    _setUser(user.value, user.failed);
    _setProfiles(profiles.value, profiles.failed);
    _setLists(watchlist, watchlistSync.failed, history, historySync.failed);
    _linkedDevices->setSignedIn(user.value.has_value());
    _linkedDevices->store(devices);
    // Cleared last and only by the newest load; a stale one has already left and must not end the
    // loading state of its successor.
    _setLoading(false);
    emit loaded();
}

void ProfileScreen::_reportCurrentDevice() {
    // Started, not awaited: the page never waits for the service to note this device.
    static_cast<void>(ApiService::instance()->syncCurrentDeviceInfo());
}

// Stores the device's current lists along with whether the service could be reached for them. With
// nobody signed in there is nothing to synchronise, so both failure flags go out as false.
QCoro::Task<void> ProfileScreen::_refreshLists(bool synchronise) {
    QPointer<ProfileScreen> self(this);
    bool watchlistFailed = false;
    bool historyFailed = false;
    if (_currentUser && synchronise) {
        auto sync = LibrarySync::instance()->syncActiveProfile();
        const LibrarySyncResult lists = co_await sync;
        if (!self || !_isOpen)
            co_return;
        watchlistFailed = lists.watchlist.failed;
        historyFailed = lists.history.failed;
    } else if (_currentUser) {
        // Read again without asking the service: what it said last still stands.
        watchlistFailed = _watchlistSyncFailed;
        historyFailed = _historySyncFailed;
    }
    // Read after the wait, not before, so that changes made on the device in the meantime are
    // included.
    _setLists(WatchlistService::instance()->getWatchlist(), watchlistFailed,
              WatchHistoryService::instance()->getAll(), historyFailed);
    emit listsRefreshed();
}

void ProfileScreen::retryLists() {
    if (_isOpen)
        static_cast<void>(_refreshLists());
}

void ProfileScreen::retryProfiles() {
    if (_isOpen && _currentUser)
        static_cast<void>(_reloadProfiles());
}

QCoro::Task<void> ProfileScreen::_reloadProfiles() {
    QPointer<ProfileScreen> self(this);
    auto request = ProfileService::instance()->tryLoadProfiles();
    const ApiResult<QList<AccountProfile>> profiles = co_await request;
    // The user is checked again because a logout may have come during the wait; storing the answer
    // then would put profiles on a signed-out page.
    if (!self || !_isOpen || !_currentUser)
        co_return;
    _setProfiles(profiles.value, profiles.failed);
}

void ProfileScreen::openLogin() {
    if (_isOpen)
        static_cast<void>(_openLogin());
}

QCoro::Task<void> ProfileScreen::_openLogin() {
    QPointer<ProfileScreen> self(this);
    // A sign-in shows the account through _onSignedIn, wherever it was started.
    auto signingIn = PageFlows::instance()->signIn();
    co_await signingIn;
    if (!self || !_isOpen)
        co_return;
    auto refresh = _refreshLists();
    co_await refresh;
}

// Turns the signal into a coroutine; the user is copied into it, since the signal's reference need
// not outlive this call.
void ProfileScreen::_onSignedIn(const UserProfile &user) {
    if (!_isOpen)
        return;
    static_cast<void>(_takeSignedInUser(user));
}

QCoro::Task<void> ProfileScreen::_takeSignedInUser(UserProfile user) {
    QPointer<ProfileScreen> self(this);
    // Has to come before _refreshLists(), which reads the stored user to decide whether the
    // earlier failure flags still count.
    _setUser(user, false);
    _linkedDevices->setSignedIn(true);
    // The account is ready: its profiles as they were just loaded, and its lists.
    _setProfiles(ProfileService::instance()->profiles(), false);
    _linkedDevices->refresh();
    _reportCurrentDevice();
    auto refresh = _refreshLists(false);
    co_await refresh;
}

void ProfileScreen::logout() {
    if (_isOpen)
        static_cast<void>(_logout());
}

QCoro::Task<void> ProfileScreen::_logout() {
    QPointer<ProfileScreen> self(this);
    auto forget = ApiService::instance()->clearToken();
    co_await forget;
    // Done before the check on the page, so that a logout started here also clears the profiles
    // when the page closes during the wait.
    ProfileService::instance()->clear();
    if (!self || !_isOpen)
        co_return;
    // The lists on view and the chosen tab stay as they are.
    _linkedDevices->setSignedIn(false);
    _linkedDevices->clear();
    _setUser(std::nullopt, false);
    _setProfiles({}, false);
    // The lists are handed back to themselves: they compare equal, so a signal goes out only where
    // a failure flag was set and is now dropped.
    _setLists(_watchlist, false, _history, false);
}

void ProfileScreen::openProfilePicker() {
    if (_isOpen)
        static_cast<void>(_openProfilePicker());
}

QCoro::Task<void> ProfileScreen::_openProfilePicker() {
    QPointer<ProfileScreen> self(this);
    auto page = PageFlows::instance()->chooseProfile();
    co_await page;
    if (!self || !_isOpen)
        co_return;
    // Loaded again whatever the picker returned, since profiles may have been created, renamed or
    // deleted there even if none was chosen.
    auto profilesRequest = ProfileService::instance()->tryLoadProfiles();
    const ApiResult<QList<AccountProfile>> profiles = co_await profilesRequest;
    if (!self || !_isOpen)
        co_return;
    if (_currentUser)
        _setProfiles(profiles.value, profiles.failed);
    // The picker may have changed the profile: its lists, as the device holds them.
    auto refresh = _refreshLists(false);
    co_await refresh;
}

// A value from QML that does not hold an AccountProfile is ignored. The other methods taking a
// QVariant check their type the same way.
void ProfileScreen::activateProfile(const QVariant &profile) {
    if (_isOpen && profile.canConvert<AccountProfile>())
        static_cast<void>(_activateProfile(profile.value<AccountProfile>()));
}

QCoro::Task<void> ProfileScreen::_activateProfile(AccountProfile profile) {
    // Switched before the refresh, because the refresh works on whichever profile is active. No
    // guard on the page is needed here: nothing of it is used after the wait, and _refreshLists()
    // keeps its own.
    ProfileService::instance()->setActiveProfile(profile);
    auto refresh = _refreshLists();
    co_await refresh;
}

void ProfileScreen::openDetail(const QVariant &item) {
    if (_isOpen && item.canConvert<MediaItem>())
        static_cast<void>(_openDetail(item.value<MediaItem>()));
}

QCoro::Task<void> ProfileScreen::_openDetail(MediaItem item) {
    QPointer<ProfileScreen> self(this);
    auto page = PageFlows::instance()->showTitle(std::move(item));
    co_await page;
    if (!self || !_isOpen)
        co_return;
    // The title's page may have changed the watchlist or the history, so both are read again on
    // return.
    auto refresh = _refreshLists();
    co_await refresh;
}

void ProfileScreen::removeFromWatchlist(const QVariant &item) {
    if (!_isOpen || !item.canConvert<MediaItem>())
        return;
    WatchlistService::instance()->removeFromWatchlist(item.value<MediaItem>().id);
    // The service hears of the removal in the background; synchronising now could bring the
    // title back before it has. The device's list is the news.
    static_cast<void>(_refreshLists(false));
}

void ProfileScreen::resumeFromHistory(const QVariant &entry) {
    if (_isOpen && entry.canConvert<WatchHistoryItem>())
        static_cast<void>(_resumeFromHistory(entry.value<WatchHistoryItem>()));
}

QCoro::Task<void> ProfileScreen::_resumeFromHistory(WatchHistoryItem entry) {
    QPointer<ProfileScreen> self(this);
    auto resume = PageFlows::instance()->resume(std::move(entry));
    co_await resume;
    if (!self || !_isOpen)
        co_return;
    auto refresh = _refreshLists();
    co_await refresh;
}

void ProfileScreen::removeFromHistory(const QVariant &entry) {
    if (!_isOpen || !entry.canConvert<WatchHistoryItem>())
        return;
    // History entries are removed by their `rawUrl`, whereas watchlist titles go by `id`.
    WatchHistoryService::instance()->removeItem(entry.value<WatchHistoryItem>().rawUrl);
    // As for the watchlist: no synchronisation while the removal is on its way.
    static_cast<void>(_refreshLists(false));
}

void ProfileScreen::requestClearHistory() {
    _confirmClearHistory();
}

void ProfileScreen::_confirmClearHistory() {
    if (!_isOpen || _clearHistoryDialogOpen)
        return;
    _clearHistoryDialogOpen = true;
    emit clearHistoryDialogOpenChanged();
    emit dialogOpenChanged();
}

// Works only from an open dialog, so a stray call cannot empty the history. The dialog closes
// first, which also makes a second confirmation do nothing.
void ProfileScreen::confirmClearHistory() {
    if (!_clearHistoryDialogOpen)
        return;
    dismissClearHistory();
    static_cast<void>(_clearHistory());
}

QCoro::Task<void> ProfileScreen::_clearHistory() {
    WatchHistoryService::instance()->clearAll();
    // A synchronisation before the service has emptied its copy would bring it all back.
    auto refresh = _refreshLists(false);
    co_await refresh;
}

void ProfileScreen::dismissClearHistory() {
    if (!_clearHistoryDialogOpen)
        return;
    _clearHistoryDialogOpen = false;
    emit clearHistoryDialogOpenChanged();
    emit dialogOpenChanged();
}

// Covers both dialogs, which is why each of them has to send dialogOpenChanged when it opens or
// closes.
bool ProfileScreen::dialogOpen() const {
    return _clearHistoryDialogOpen || _linkedDevices->revokeDialogOpen();
}

// Closes at most one dialog a call and returns whether it did, so a caller can tell a used-up key
// press from one that should act on the page.
bool ProfileScreen::dismissDialog() {
    if (_clearHistoryDialogOpen) {
        dismissClearHistory();
        return true;
    }
    if (_linkedDevices->revokeDialogOpen()) {
        _linkedDevices->dismissRevoke();
        return true;
    }
    return false;
}

// Accepts 0 to 3, the indices tabs() gives out for a signed-in user; -1 or 4 leaves the choice as
// it was.
void ProfileScreen::setSelectedSection(int section) {
    if (section < 0 || section > 3 || section == _selectedSection)
        return;
    _selectedSection = section;
    emit selectedSectionChanged();
}

int ProfileScreen::shownSection() const {
    return _selectedSection >= 0 && _selectedSection <= 2 ? _selectedSection : 3;
}

// Each row's index is its position, and that index is what setSelectedSection() takes, so
// reordering the rows would change what a stored choice means. Twelve saved titles give the text
// "Mi Lista (12)".
QVariantList ProfileScreen::tabs() const {
    struct Tab {
        QString label;
        const char *icon;
        qsizetype count;
    };
    QList<Tab> rows{{tr("Mi Lista"), "bookmark", _watchlist.size()},
                    {tr("Historial"), "clock", _history.size()},
                    {tr("Dispositivos"), "tv", _linkedDevices->count()}};
    // Added last, so that signing in or out does not shift the other three tabs.
    if (_currentUser)
        rows.append({tr("Perfiles"), "users", _profiles.size()});
    QVariantList values;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Tab &tab = rows.at(i);
        values.append(QVariantMap{
            {u"index"_qs, static_cast<int>(i)},
            {u"label"_qs, tab.label},
            {u"icon"_qs, QString::fromLatin1(tab.icon)},
            {u"count"_qs, static_cast<int>(tab.count)},
            {u"text"_qs, u"%1 (%2)"_qs.arg(tab.label).arg(tab.count)},
        });
    }
    return values;
}

QString ProfileScreen::activeProfileId() const {
    return ProfileService::instance()->activeProfileId().value_or(QString());
}

QString ProfileScreen::profilesSummary() const {
    return tr("%1 de %2 perfiles creados. Cada uno mantiene su propia lista, historial y "
              "recomendaciones.")
        .arg(_profiles.size())
        .arg(kMaxProfiles);
}

QString ProfileScreen::watchlistHeading() const {
    return tr("Títulos guardados (%1)").arg(_watchlist.size());
}

QString ProfileScreen::historyHeading() const {
    return tr("Actividad reciente (%1)").arg(_history.size());
}

QString ProfileScreen::profileStatus(const QVariant &profile, bool isActive) {
    if (!profile.canConvert<AccountProfile>())
        return {};
    const AccountProfile record = profile.value<AccountProfile>();
    // Being in use outranks being for kids: an active kids' profile gets the first text.
    if (isActive)
        return tr("Perfil actualmente en uso");
    if (record.isKids)
        return tr("Solo contenido animado e infantil");
    return tr("Perfil estándar");
}

QString ProfileScreen::formatTimeAgo(const QDateTime &time) {
    return _formatTimeAgo(time, QDateTime::currentDateTime());
}

// Picks the largest unit that fits, by elapsed time and not by calendar day. For 108000 seconds:
// 1800 minutes, 30 hours, 1 day, so "Ayer"; an entry 20 hours old reads "Hace 20 h" even if
// midnight lies between. From the seventh day on the date is shown. `now` is passed in, so the
// same input gives the same text.
QString ProfileScreen::_formatTimeAgo(const QDateTime &time, const QDateTime &now) {
    // Whole units, rounded towards zero; a time in the future counts as just now.
    const qint64 seconds = time.secsTo(now);
    if (seconds < 60)
        return tr("Hace un momento");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return tr("Hace %1 min").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return tr("Hace %1 h").arg(hours);
    const qint64 days = hours / 24;
    if (days == 1)
        return tr("Ayer");
    if (days < 7)
        return tr("Hace %1 días").arg(days);
    // The date as the entry holds it, without leading zeros.
    const QDate date = time.date();
    return u"%1/%2/%3"_qs.arg(date.day()).arg(date.month()).arg(date.year());
}

int ProfileScreen::progressPercent(const WatchHistoryItem &entry) {
    // In whole numbers: a share computed in floating point can land just under a whole
    // percentage (0.29 × 100) and lose it when rounded down.
    if (entry.durationMillis < 1)
        return 0;
    // Multiplied before dividing, or whole-number division would give 0 for anything unfinished.
    // 2610000 of 9000000 ms gives 261000000 / 9000000 = 29.
    const qint64 percent = entry.positionMillis * 100 / entry.durationMillis;
    // A position past the end, such as 6100000 of 6000000 ms, works out at 101 and is shown as
    // 100; a negative one is shown as 0.
    return static_cast<int>(std::clamp<qint64>(percent, 0, 100));
}

QString ProfileScreen::historyDetail(const WatchHistoryItem &entry, const QDateTime &now) {
    // An entry at 29 percent, updated five minutes ago, reads "29% completado • Hace 5 min".
    return tr("%1% completado • %2")
        .arg(progressPercent(entry))
        .arg(_formatTimeAgo(entry.updatedAt, now));
}

QString ProfileScreen::historyDetail(const QVariant &entry) {
    if (!entry.canConvert<WatchHistoryItem>())
        return {};
    return historyDetail(entry.value<WatchHistoryItem>(), QDateTime::currentDateTime());
}

// The limits belong to the wider layout: 700 gives five columns, 699 four, 450 four and 449 three.
int ProfileScreen::watchlistColumns(qreal width) {
    if (width >= 700)
        return 5;
    if (width >= 450)
        return 4;
    return 3;
}

// Finds the scroll position that brings an item into view with the least movement; one already
// visible with its margin leaves the position alone. With the view at 0 and 600 high, an item at
// 700, 100 high, with margin 20 ends at 820, so the result is 820 - 600 = 220. Its top edge is
// tested first and wins when both edges stick out.
qreal ProfileScreen::revealOffset(qreal contentY, qreal viewHeight, qreal contentHeight,
                                  qreal itemTop, qreal itemHeight, qreal margin) {
    qreal target = contentY;
    if (itemTop - margin < contentY)
        target = itemTop - margin;
    else if (itemTop + itemHeight + margin > contentY + viewHeight)
        target = itemTop + itemHeight + margin - viewHeight;
    // Content shorter than the view has nowhere to scroll; the inner maximum then makes the upper
    // bound 0, as std::clamp needs a range that is not reversed.
    return std::clamp(target, 0.0, std::max(0.0, contentHeight - viewHeight));
}

void ProfileScreen::_setLoading(bool loading) {
    if (loading == _isLoading)
        return;
    _isLoading = loading;
    emit isLoadingChanged();
}

void ProfileScreen::_setUser(std::optional<UserProfile> user, bool unreachable) {
    if (user == _currentUser && unreachable == _accountUnreachable)
        return;
    // Compared before the move below overwrites the old user. The tabs depend only on whether
    // there is a user, so a changed name alone does not rebuild them.
    const bool signedInChanged = user.has_value() != _currentUser.has_value();
    _currentUser = std::move(user);
    _accountUnreachable = unreachable;
    emit currentUserChanged();
    if (signedInChanged)
        emit tabsChanged();
}

// Signals without comparing, unlike _setUser() and _setLists(), so a load that brings the same
// profiles still notifies.
void ProfileScreen::_setProfiles(const QList<AccountProfile> &profiles, bool failed) {
    _profiles = profiles;
    _profilesFailed = failed;
    emit profilesChanged();
    emit tabsChanged();
}

// Each list is compared together with its failure flag, so a change in one leaves the other's view
// alone, and a failed synchronisation is announced even when the titles are the same. The
// arguments may be the members themselves, as in _logout().
void ProfileScreen::_setLists(const QList<MediaItem> &watchlist, bool watchlistFailed,
                              const QList<WatchHistoryItem> &history, bool historyFailed) {
    if (watchlist != _watchlist || watchlistFailed != _watchlistSyncFailed) {
        _watchlist = watchlist;
        _watchlistSyncFailed = watchlistFailed;
        emit watchlistChanged();
        emit tabsChanged();
    }
    if (history != _history || historyFailed != _historySyncFailed) {
        _history = history;
        _historySyncFailed = historyFailed;
        emit historyChanged();
        emit tabsChanged();
    }
}

QVariant ProfileScreen::currentUserValue() const {
    // An invalid variant reaches QML as undefined, which is how a view can tell that nobody is
    // signed in.
    return _currentUser ? QVariant::fromValue(*_currentUser) : QVariant();
}

QVariant ProfileScreen::activeProfileValue() const {
    const auto &active = ProfileService::instance()->activeProfile();
    return active ? QVariant::fromValue(*active) : QVariant();
}

QVariantList ProfileScreen::profileValues() const {
    return toValues(_profiles);
}

QVariantList ProfileScreen::watchlistValues() const {
    return toValues(_watchlist);
}

QVariantList ProfileScreen::historyValues() const {
    return toValues(_history);
}

} // namespace zentu
