#include "HomeScreen.h"

#include "AccountProfile.h"
#include "ApiConstants.h"
#include "ApiService.h"
#include "LibrarySync.h"
#include "PageFlows.h"
#include "ProfileService.h"
#include "RecommendationService.h"
#include "WatchHistoryService.h"

#include <QElapsedTimer>
#include <QPointer>

#include <utility>

namespace zentu {

namespace {

template <typename T>
QVariantList toValues(const QList<T> &items) {
    QVariantList values;
    values.reserve(items.size());
    for (const T &item : items)
        values.append(QVariant::fromValue(item));
    return values;
}

// The catalogue sent at start-up, until a screen takes it. Always for a grown-up profile:
// no profile is active before the account has been read.
struct StartupCatalog {
    QCoro::Task<HomeCatalog> task;
    // Which service it was asked of, and when: a screen opened much later, or against
    // another service, asks again.
    QString baseUrl;
    QElapsedTimer age;
};
constexpr qint64 kStartupCatalogFreshMs = 30000;

std::optional<StartupCatalog> &startupCatalog() {
    static std::optional<StartupCatalog> pending;
    return pending;
}

QList<MediaItem> firstOf(QList<MediaItem> items, int count) {
    if (items.size() > count)
        items.resize(count);
    return items;
}

// Replaces a row's content; false when it was already that.
template <typename T>
bool replaceRow(QList<T> &row, const QList<T> &content) {
    if (row == content)
        return false;
    row = content;
    return true;
}

} // namespace

HomeScreen::HomeScreen(QObject *parent)
    : QObject(parent) {}

HomeScreen::~HomeScreen() {
    close();
}

void HomeScreen::setSelectedTab(int tab) {
    if (tab < 0 || tab > 3 || tab == _selectedTab)
        return;
    _selectedTab = tab;
    emit selectedTabChanged();
    if (tab != 0 && tab != _categoryTab) {
        _categoryTab = tab;
        emit categoryChanged();
    }
}

QString HomeScreen::categoryType() const {
    switch (_categoryTab) {
    case 2:
        return u"series"_qs;
    case 3:
        return u"anime"_qs;
    default:
        return u"movie"_qs;
    }
}

QString HomeScreen::categoryTitle() const {
    switch (_categoryTab) {
    case 2:
        return tr("Series");
    case 3:
        return tr("Anime");
    default:
        return tr("Películas");
    }
}

bool HomeScreen::isKids() const {
    return ProfileService::instance()->isKidsActive();
}

QString HomeScreen::recommendationsTitle() const {
    return isKids() ? QStringLiteral("Para Ti (Animación)") : QStringLiteral("Para Ti");
}

QString HomeScreen::top10Title() const {
    return isKids() ? QStringLiteral("Top 10 Infantil y Animación")
                    : QStringLiteral("Top 10 en ZENTU");
}

QString HomeScreen::moviesTitle() const {
    return isKids() ? QStringLiteral("Películas Animadas") : QStringLiteral("Películas");
}

QString HomeScreen::seriesTitle() const {
    return isKids() ? QStringLiteral("Series Animadas") : QStringLiteral("Series");
}

bool HomeScreen::showRecommendations() const {
    return isSignedIn() && !_recommendations.isEmpty();
}

void HomeScreen::open() {
    if (_isOpen)
        return;
    _isOpen = true;
    _connections.append(connect(ProfileService::instance(), &ProfileService::activeProfileChanged,
                                this, &HomeScreen::_onProfileChanged));
    // A sign-in started on any page (a title's page, the player, the account page) ends
    // with the account ready: this page takes the account and its lists.
    _connections.append(
        connect(PageFlows::instance(), &PageFlows::signedIn, this, &HomeScreen::_onSignedIn));
    static_cast<void>(_loadInitialData());
}

void HomeScreen::close() {
    if (!_isOpen)
        return;
    _isOpen = false;
    for (const QMetaObject::Connection &connection : std::as_const(_connections))
        disconnect(connection);
    _connections.clear();
}

void HomeScreen::reload() {
    if (!_isOpen)
        return;
    // When even the account could not be asked, the service was down from the start:
    // begin again from the account, its profiles and their lists.
    if (_userLoadFailed) {
        // The retry view gives way to the loading view at once, as for a catalogue load.
        _isLoading = true;
        _errorMessage.reset();
        emit loadStateChanged();
        static_cast<void>(_loadInitialData());
    } else
        static_cast<void>(_loadCatalog());
}

void HomeScreen::prefetchCatalogForStartup() {
    QElapsedTimer age;
    age.start();
    startupCatalog() = StartupCatalog{_fetchCatalog(false), ApiConstants::baseUrl(), age};
}

void HomeScreen::_startEarlyCatalog() {
    std::optional<StartupCatalog> startup = std::exchange(startupCatalog(), std::nullopt);
    if (startup && startup->baseUrl == ApiConstants::baseUrl() &&
        startup->age.elapsed() < kStartupCatalogFreshMs) {
        _earlyCatalog = std::move(startup->task);
        _earlyCatalogKids = false;
        return;
    }
    _earlyCatalogKids = ProfileService::instance()->isKidsActive();
    _earlyCatalog = _fetchCatalog(_earlyCatalogKids);
}

QCoro::Task<void> HomeScreen::_loadInitialData() {
    QPointer<HomeScreen> self(this);
    // The rows do not depend on the account: they are asked for now, side by side with the
    // account, its profiles and their lists.
    _startEarlyCatalog();
    auto userLoad = _loadCurrentUser();
    co_await userLoad;
    if (!self || !_isOpen)
        co_return;
    if (_currentUser) {
        // The profiles, the active one and its lists, as after every sign-in.
        auto setup = PageFlows::instance()->setUpAccount(false);
        co_await setup;
        if (!self || !_isOpen)
            co_return;
    }
    auto catalogLoad = _loadCatalog(true);
    co_await catalogLoad;
}

QCoro::Task<void> HomeScreen::_loadCurrentUser() {
    QPointer<HomeScreen> self(this);
    auto request = ApiService::instance()->tryGetCurrentUser();
    ApiResult<std::optional<UserProfile>> user = co_await request;
    if (!self || !_isOpen)
        co_return;
    _userLoadFailed = user.failed;
    // Without an answer nothing is known about the account: whoever was shown stays.
    if (user.failed || _currentUser == user.value)
        co_return;
    _currentUser = std::move(user.value);
    emit currentUserChanged();
    emit continueWatchingChanged();
    emit recommendationsChanged();
}

QCoro::Task<HomeCatalog> HomeScreen::_fetchCatalog(bool kids) {
    ApiService *api = ApiService::instance();
    auto heroRequest = api->tryGetHeroItems(kids);
    auto top10Request = api->tryGetTop10Items(kids);
    auto moviesRequest = api->tryGetContents(u"movie"_qs, kPageSize, kids);
    auto seriesRequest = api->tryGetContents(u"series"_qs, kPageSize, kids);
    auto animeRequest = api->tryGetContents(u"anime"_qs, kPageSize, kids);
    HomeCatalog catalog;
    const auto hero = co_await heroRequest;
    const auto top10 = co_await top10Request;
    const auto movies = co_await moviesRequest;
    const auto series = co_await seriesRequest;
    const auto anime = co_await animeRequest;
    catalog.hero = hero.value;
    catalog.top10 = top10.value;
    catalog.movies = movies.value;
    catalog.series = series.value;
    catalog.anime = anime.value;
    catalog.failed = {hero.failed, top10.failed, movies.failed, series.failed, anime.failed};
    co_return catalog;
}

QCoro::Task<void> HomeScreen::_loadCatalog(bool mayUseEarly) {
    QPointer<HomeScreen> self(this);
    const quint64 generation = ++_loadGeneration;
    _isLoading = true;
    _errorMessage.reset();
    emit loadStateChanged();
    emit catalogLoadStarted();

    const bool kids = ProfileService::instance()->isKidsActive();
    // The rows asked for early serve the first load once, and only for the profile kind they
    // were asked for.
    std::optional<QCoro::Task<HomeCatalog>> early = std::exchange(_earlyCatalog, std::nullopt);
    auto fetch =
        mayUseEarly && early && _earlyCatalogKids == kids ? std::move(*early) : _fetchCatalog(kids);
    HomeCatalog catalog = co_await fetch;
    if (!self || !_isOpen || generation != _loadGeneration)
        co_return;
    catalog.continueWatching = WatchHistoryService::instance()->getContinueWatching();

    if (catalog.failed.all()) {
        // Not one list came back: the service is out of reach, not empty.
        _errorMessage = kErrorText;
    } else {
        if (kids)
            catalog.keepAnimatedOnly();
        _takeCatalog(catalog);
    }
    _isLoading = false;
    emit loadStateChanged();
    emit catalogLoadFinished();
}

void HomeScreen::_takeCatalog(const HomeCatalog &catalog) {
    // The pool takes the whole lists of this load; a row whose call failed brings what it
    // showed instead.
    const auto fetchedOr = [](bool failed, const QList<MediaItem> &fetched,
                              const QList<MediaItem> &shown) { return failed ? shown : fetched; };
    const QList<MediaItem> pool =
        HomeCatalog::recommendationPool(fetchedOr(catalog.failed.hero, catalog.hero, _heroItems),
                                        fetchedOr(catalog.failed.top10, catalog.top10, _top10Items),
                                        fetchedOr(catalog.failed.movies, catalog.movies, _movies),
                                        fetchedOr(catalog.failed.series, catalog.series, _series),
                                        fetchedOr(catalog.failed.anime, catalog.anime, _anime));

    // A row whose call failed keeps what it showed (if anything); the next load fills it.
    if (!catalog.failed.hero && replaceRow(_heroItems, catalog.hero))
        emit heroItemsChanged();
    if (!catalog.failed.top10 && replaceRow(_top10Items, catalog.top10))
        emit top10ItemsChanged();
    if (!catalog.failed.movies && replaceRow(_movies, firstOf(catalog.movies, kShelfSize)))
        emit moviesChanged();
    if (!catalog.failed.series && replaceRow(_series, firstOf(catalog.series, kShelfSize)))
        emit seriesChanged();
    if (!catalog.failed.anime && replaceRow(_anime, firstOf(catalog.anime, kShelfSize)))
        emit animeChanged();
    _setContinueWatching(catalog.continueWatching);
    _setRecommendations(_recommend(pool));
}

void HomeScreen::_setContinueWatching(const QList<WatchHistoryItem> &entries) {
    if (replaceRow(_continueWatching, _currentUser ? entries : QList<WatchHistoryItem>()))
        emit continueWatchingChanged();
}

void HomeScreen::_setRecommendations(const QList<MediaItem> &items) {
    if (replaceRow(_recommendations, items))
        emit recommendationsChanged();
}

QList<MediaItem> HomeScreen::_recommend(const QList<MediaItem> &pool) const {
    if (!_currentUser)
        return {};
    return RecommendationService::instance()->getRecommendations(pool).items;
}

QCoro::Task<void> HomeScreen::_refreshUserData() {
    // The history answers at once; the rows stay as they are.
    const QList<WatchHistoryItem> history = WatchHistoryService::instance()->getContinueWatching();
    const QList<MediaItem> pool =
        HomeCatalog::recommendationPool(_heroItems, _top10Items, _movies, _series, _anime);
    const QList<MediaItem> recommended = _recommend(pool);
    if (!_isOpen)
        co_return;
    _setContinueWatching(history);
    _setRecommendations(recommended);
    emit userDataRefreshed();
}

void HomeScreen::_onProfileChanged() {
    if (!_isOpen)
        return;
    emit kidsChanged();
    // The rows asked for before the profile was known are not used: the loads below bring
    // them for the profile.
    _earlyCatalog.reset();
    static_cast<void>(_loadCatalog());
    static_cast<void>(_syncThenReload());
}

QCoro::Task<void> HomeScreen::_syncThenReload() {
    QPointer<HomeScreen> self(this);
    auto lists = LibrarySync::instance()->syncActiveProfile();
    co_await lists;
    if (!self || !_isOpen)
        co_return;
    auto catalogLoad = _loadCatalog();
    co_await catalogLoad;
}

void HomeScreen::openDetail(const QVariant &item) {
    if (item.canConvert<MediaItem>())
        static_cast<void>(_openDetail(item.value<MediaItem>()));
}

QCoro::Task<void> HomeScreen::_openDetail(MediaItem item) {
    QPointer<HomeScreen> self(this);
    auto page = PageFlows::instance()->showTitle(std::move(item));
    co_await page;
    if (!self || !_isOpen)
        co_return;
    auto back = _backFromPage();
    co_await back;
}

QCoro::Task<void> HomeScreen::_backFromPage() {
    // The page may have signed the viewer in or out, and played or saved titles.
    QPointer<HomeScreen> self(this);
    auto userLoad = _loadCurrentUser();
    co_await userLoad;
    if (!self || !_isOpen)
        co_return;
    auto refresh = _refreshUserData();
    co_await refresh;
}

void HomeScreen::openLogin() {
    static_cast<void>(_openLogin());
}

QCoro::Task<void> HomeScreen::_openLogin() {
    // What follows a sign-in (the account, its profile and lists, then the personal rows)
    // arrives through _onSignedIn, as for a sign-in started on any other page.
    auto signingIn = PageFlows::instance()->signIn();
    co_await signingIn;
}

void HomeScreen::_onSignedIn(const UserProfile &user) {
    if (!_isOpen)
        return;
    if (_currentUser != user) {
        _currentUser = user;
        emit currentUserChanged();
        emit recommendationsChanged();
    }
    _userLoadFailed = false;
    static_cast<void>(_refreshUserData());
}

void HomeScreen::openProfile() {
    static_cast<void>(_openProfile());
}

QCoro::Task<void> HomeScreen::_openProfile() {
    QPointer<HomeScreen> self(this);
    auto page = PageFlows::instance()->showAccount();
    co_await page;
    if (!self || !_isOpen)
        co_return;
    // The account page may have signed the viewer in or out: the account first, so that the
    // personal rows are taken for whoever is signed in now.
    auto back = _backFromPage();
    co_await back;
}

void HomeScreen::openSearch() {
    static_cast<void>(_openSearch());
}

QCoro::Task<void> HomeScreen::_openSearch() {
    QPointer<HomeScreen> self(this);
    auto page = PageFlows::instance()->showSearch();
    co_await page;
    if (!self || !_isOpen)
        co_return;
    // Titles opened from the results may have been played or signed the viewer in.
    auto back = _backFromPage();
    co_await back;
}

void HomeScreen::openProfilePicker() {
    static_cast<void>(_openProfilePicker());
}

QCoro::Task<void> HomeScreen::_openProfilePicker() {
    QPointer<HomeScreen> self(this);
    auto page = PageFlows::instance()->chooseProfile();
    const std::optional<AccountProfile> chosen = co_await page;
    if (!self || !_isOpen || !chosen)
        co_return;
    // The chosen profile is already the active one and the rows follow it through the
    // active-profile notice (a profile chosen again changes nothing), so only the fact that
    // the viewer chose is left to tell.
    emit profileChosen();
}

void HomeScreen::resumeFromHistory(const QVariant &entry) {
    if (entry.canConvert<WatchHistoryItem>())
        static_cast<void>(_resumeFromHistory(entry.value<WatchHistoryItem>()));
}

QCoro::Task<void> HomeScreen::_resumeFromHistory(WatchHistoryItem entry) {
    QPointer<HomeScreen> self(this);
    auto resume = PageFlows::instance()->resume(std::move(entry));
    const bool played = co_await resume;
    if (!self || !_isOpen || !played)
        co_return;
    auto back = _backFromPage();
    co_await back;
}

void HomeScreen::removeFromHistory(const QVariant &entry) {
    if (entry.canConvert<WatchHistoryItem>())
        static_cast<void>(_removeFromHistory(entry.value<WatchHistoryItem>()));
}

QCoro::Task<void> HomeScreen::_removeFromHistory(WatchHistoryItem entry) {
    WatchHistoryService::instance()->removeItem(entry.rawUrl);
    auto refresh = _refreshUserData();
    co_await refresh;
}

QVariantList HomeScreen::heroValues() const {
    return toValues(_heroItems);
}
QVariantList HomeScreen::top10Values() const {
    return toValues(_top10Items);
}
QVariantList HomeScreen::recommendationValues() const {
    return toValues(_recommendations);
}
QVariantList HomeScreen::movieValues() const {
    return toValues(_movies);
}
QVariantList HomeScreen::seriesValues() const {
    return toValues(_series);
}
QVariantList HomeScreen::animeValues() const {
    return toValues(_anime);
}
QVariantList HomeScreen::continueWatchingValues() const {
    return toValues(_continueWatching);
}

QVariant HomeScreen::currentUserValue() const {
    return _currentUser ? QVariant::fromValue(*_currentUser) : QVariant();
}

} // namespace zentu
