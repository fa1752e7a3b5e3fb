#pragma once

#include "Breakpoints.h"
#include "HomeCatalog.h"
#include "MediaItem.h"
#include "UserProfile.h"
#include "WatchHistoryItem.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zentu {

// The root page's logic: which tab is on view, the catalogue rows, the continue-watching
// list and the personal row, the signed-in account, and the pages opened from here.
// HomeScreenView draws it; everything here runs without a window.
//
// Every asynchronous step drops its result when the screen was closed meanwhile. Loads can
// overlap (a profile change starts one at once and another after the syncs): only the
// newest one is allowed to store its rows, so an older answer arriving late never replaces
// a newer one.
class HomeScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    // The category the shared category body shows: the category tab chosen last ("movie",
    // "series" or "anime"; "movie" before any) and its heading.
    Q_PROPERTY(QString categoryType READ categoryType NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryTitle READ categoryTitle NOTIFY categoryChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadStateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY loadStateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY loadStateChanged)
    // A UserProfile, or undefined for a guest.
    Q_PROPERTY(QVariant currentUser READ currentUserValue NOTIFY currentUserChanged)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY currentUserChanged)
    // Follows the active profile: the kids banner and the row titles.
    Q_PROPERTY(bool isKids READ isKids NOTIFY kidsChanged)
    Q_PROPERTY(QString recommendationsTitle READ recommendationsTitle NOTIFY kidsChanged)
    Q_PROPERTY(QString top10Title READ top10Title NOTIFY kidsChanged)
    Q_PROPERTY(QString moviesTitle READ moviesTitle NOTIFY kidsChanged)
    Q_PROPERTY(QString seriesTitle READ seriesTitle NOTIFY kidsChanged)
    // The rows as QML reads them (MediaItem and WatchHistoryItem values). Each row notifies
    // on its own and only when its content changed, so a shelf whose row did not change
    // keeps its scroll position and its pictures.
    Q_PROPERTY(QVariantList heroItems READ heroValues NOTIFY heroItemsChanged)
    Q_PROPERTY(QVariantList top10Items READ top10Values NOTIFY top10ItemsChanged)
    Q_PROPERTY(QVariantList recommendations READ recommendationValues NOTIFY recommendationsChanged)
    Q_PROPERTY(QVariantList movies READ movieValues NOTIFY moviesChanged)
    Q_PROPERTY(QVariantList series READ seriesValues NOTIFY seriesChanged)
    Q_PROPERTY(QVariantList anime READ animeValues NOTIFY animeChanged)
    Q_PROPERTY(
        QVariantList continueWatching READ continueWatchingValues NOTIFY continueWatchingChanged)
    Q_PROPERTY(bool showRecommendations READ showRecommendations NOTIFY recommendationsChanged)

public:
    static constexpr int kPageSize = 30;
    static constexpr int kShelfSize = 15;

    explicit HomeScreen(QObject *parent = nullptr);
    ~HomeScreen() override;

    [[nodiscard]] int selectedTab() const { return _selectedTab; }
    void setSelectedTab(int tab);
    [[nodiscard]] QString categoryType() const;
    [[nodiscard]] QString categoryTitle() const;
    [[nodiscard]] bool isLoading() const { return _isLoading; }
    [[nodiscard]] QString errorMessage() const { return _errorMessage.value_or(QString()); }
    [[nodiscard]] bool hasError() const { return _errorMessage.has_value(); }
    [[nodiscard]] const std::optional<UserProfile> &currentUser() const { return _currentUser; }
    [[nodiscard]] bool isSignedIn() const { return _currentUser.has_value(); }
    [[nodiscard]] bool isKids() const;
    [[nodiscard]] QString recommendationsTitle() const;
    [[nodiscard]] QString top10Title() const;
    [[nodiscard]] QString moviesTitle() const;
    [[nodiscard]] QString seriesTitle() const;
    [[nodiscard]] bool showRecommendations() const;

    [[nodiscard]] const QList<MediaItem> &heroItems() const { return _heroItems; }
    [[nodiscard]] const QList<MediaItem> &top10Items() const { return _top10Items; }
    [[nodiscard]] const QList<MediaItem> &recommendations() const { return _recommendations; }
    [[nodiscard]] const QList<MediaItem> &movies() const { return _movies; }
    [[nodiscard]] const QList<MediaItem> &series() const { return _series; }
    [[nodiscard]] const QList<MediaItem> &anime() const { return _anime; }
    [[nodiscard]] const QList<WatchHistoryItem> &continueWatching() const {
        return _continueWatching;
    }

    // Opening: follow the active profile, then load everything without waiting.
    Q_INVOKABLE void open();
    // Closing: stop following the profile; answers still on their way are dropped.
    Q_INVOKABLE void close();
    [[nodiscard]] bool isOpen() const { return _isOpen; }

    // "Reintentar" and pull-to-refresh.
    Q_INVOKABLE void reload();
    // Actions handed to the views.
    Q_INVOKABLE void openDetail(const QVariant &item);
    Q_INVOKABLE void openLogin();
    Q_INVOKABLE void openProfile();
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void openProfilePicker();
    Q_INVOKABLE void resumeFromHistory(const QVariant &entry);
    Q_INVOKABLE void removeFromHistory(const QVariant &entry);

    // Layout rules of the view.
    Q_INVOKABLE [[nodiscard]] static bool isNarrow(qreal windowWidth) {
        return Breakpoints::isNarrow(windowWidth);
    }
    Q_INVOKABLE [[nodiscard]] static int loadingLogoSize(bool narrow) { return narrow ? 200 : 260; }
    Q_INVOKABLE [[nodiscard]] static int fallbackLogoSize(bool narrow) { return narrow ? 80 : 100; }
    Q_INVOKABLE [[nodiscard]] static int bottomSpace(bool narrow) { return narrow ? 96 : 32; }

    // Sends the first home screen's catalogue requests before the screen exists, so that
    // they travel while the interface is still being made. The first screen to open takes
    // the answer; until one does, it is kept.
    static void prefetchCatalogForStartup();

    static inline const QString kErrorText =
        QStringLiteral("Error al conectar con los servicios de ZENTU");

signals:
    void selectedTabChanged();
    void categoryChanged();
    void loadStateChanged();
    void currentUserChanged();
    void kidsChanged();
    void heroItemsChanged();
    void top10ItemsChanged();
    void recommendationsChanged();
    void moviesChanged();
    void seriesChanged();
    void animeChanged();
    void continueWatchingChanged();
    // A catalogue load began (opening, refresh, retry, profile change).
    void catalogLoadStarted();
    // A catalogue load ended and its result was taken (rows or the error view).
    void catalogLoadFinished();
    // The continue-watching list and the personal row were refreshed.
    void userDataRefreshed();
    // The profile picker closed with a profile chosen.
    void profileChosen();

private:
    // Fetches the five service lists of one load side by side; a list whose call failed is
    // marked. The resumable history is the caller's to add.
    static QCoro::Task<HomeCatalog> _fetchCatalog(bool kids);
    // Starts the catalogue of the first load after opening (or takes the one sent at
    // start-up); that load uses it when it wants the same rows.
    void _startEarlyCatalog();
    QCoro::Task<void> _loadInitialData();
    QCoro::Task<void> _loadCurrentUser();
    // `mayUseEarly`: the first load after opening, which takes the rows asked for early.
    QCoro::Task<void> _loadCatalog(bool mayUseEarly = false);
    QCoro::Task<void> _refreshUserData();
    void _onProfileChanged();
    QCoro::Task<void> _syncThenReload();
    // After a title's page or the player closes: the account again, then the personal rows.
    QCoro::Task<void> _backFromPage();
    QCoro::Task<void> _openDetail(MediaItem item);
    void _onSignedIn(const UserProfile &user);
    QCoro::Task<void> _openLogin();
    QCoro::Task<void> _openProfile();
    QCoro::Task<void> _openSearch();
    QCoro::Task<void> _openProfilePicker();
    QCoro::Task<void> _resumeFromHistory(WatchHistoryItem entry);
    QCoro::Task<void> _removeFromHistory(WatchHistoryItem entry);

    // The personal row for a pool: only for a signed-in viewer.
    [[nodiscard]] QList<MediaItem> _recommend(const QList<MediaItem> &pool) const;
    // Stores what a load brought: rows whose call failed keep what they showed.
    void _takeCatalog(const HomeCatalog &catalog);
    void _setContinueWatching(const QList<WatchHistoryItem> &entries);
    void _setRecommendations(const QList<MediaItem> &items);

    [[nodiscard]] QVariantList heroValues() const;
    [[nodiscard]] QVariantList top10Values() const;
    [[nodiscard]] QVariantList recommendationValues() const;
    [[nodiscard]] QVariantList movieValues() const;
    [[nodiscard]] QVariantList seriesValues() const;
    [[nodiscard]] QVariantList animeValues() const;
    [[nodiscard]] QVariantList continueWatchingValues() const;
    [[nodiscard]] QVariant currentUserValue() const;

    int _selectedTab = 0;
    int _categoryTab = 1;
    bool _isLoading = true;
    std::optional<QString> _errorMessage;
    std::optional<UserProfile> _currentUser;
    QList<WatchHistoryItem> _continueWatching;
    QList<MediaItem> _heroItems;
    QList<MediaItem> _top10Items;
    QList<MediaItem> _recommendations;
    QList<MediaItem> _movies;
    QList<MediaItem> _series;
    QList<MediaItem> _anime;

    bool _isOpen = false;
    // The account could not be asked (no answer): "Reintentar" starts from the account
    // again rather than from the catalogue alone.
    bool _userLoadFailed = false;
    // Number of the newest catalogue load; older loads drop their results.
    quint64 _loadGeneration = 0;
    // The catalogue asked for ahead of the load that shows it, and for which profile kind.
    std::optional<QCoro::Task<HomeCatalog>> _earlyCatalog;
    bool _earlyCatalogKids = false;
    QList<QMetaObject::Connection> _connections;
};

} // namespace zentu
