#pragma once

#include "CatalogPages.h"
#include "MediaItemListModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The logic of a category tab of the home screen (CategoryCatalogView): every title of one
// type as a grid, filtered by genre chips, fetched in pages of 24 as the viewer nears the
// end, and kept to animated titles for a kids profile. Runs without a window.
//
// Loads never overlap in effect: a first page (of a type, a genre or a kids flag) starts a
// new generation, and whatever an older load brings afterwards is dropped, so the grid
// never shows titles of something no longer asked and the loading flags always belong to
// the newest load. A failure is not an empty catalogue: a first page that could not be
// fetched shows the failure with "Reintentar", a further page a retry in place of the
// load-more pill.
class CategoryCatalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "movie", "series" or "anime"; a change resets the genre and loads page 1 again.
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    // "Películas", "Series" or "Anime".
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY headingChanged)
    Q_PROPERTY(QStringList genres READ genres NOTIFY genresChanged)
    Q_PROPERTY(QString selectedGenre READ selectedGenre NOTIFY selectedGenreChanged)
    Q_PROPERTY(zentu::MediaItemListModel *items READ items CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadStateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY loadStateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY loadStateChanged)
    Q_PROPERTY(int page READ page NOTIFY loadStateChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadStateChanged)
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY loadStateChanged)
    Q_PROPERTY(zentu::CategoryCatalog::Body body READ body NOTIFY loadStateChanged)
    Q_PROPERTY(bool isKids READ isKids NOTIFY headingChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY headingChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY headingChanged)
    Q_PROPERTY(QString kidsBannerText READ kidsBannerText CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY selectedGenreChanged)
    Q_PROPERTY(QString failureText READ failureText CONSTANT)
    Q_PROPERTY(QString pillText READ pillText NOTIFY loadStateChanged)

public:
    // What the page shows below the chips, first matching case.
    enum class Body { Loading, Failed, Empty, Grid };
    Q_ENUM(Body)

    static constexpr int kPageSize = CatalogPages::kPageSize;
    // A further page is asked for once the viewer is this close to the end.
    static constexpr qreal kLoadAhead = 400;
    static inline const QString kAllGenres = QStringLiteral("Todos");

    explicit CategoryCatalog(QObject *parent = nullptr);
    ~CategoryCatalog() override;

    [[nodiscard]] const QString &type() const { return _type; }
    void setType(const QString &type);
    [[nodiscard]] const QString &title() const { return _title; }
    void setTitle(const QString &title);
    [[nodiscard]] const QStringList &genres() const { return _genres; }
    [[nodiscard]] const QString &selectedGenre() const { return _selectedGenre; }
    [[nodiscard]] MediaItemListModel *items() const { return _items; }
    [[nodiscard]] bool isLoading() const { return _isLoading; }
    [[nodiscard]] bool isLoadingMore() const { return _isLoadingMore; }
    [[nodiscard]] bool hasMore() const { return _hasMore; }
    [[nodiscard]] int page() const { return _page; }
    [[nodiscard]] bool loadFailed() const { return _loadFailed; }
    [[nodiscard]] bool loadMoreFailed() const { return _loadMoreFailed; }
    [[nodiscard]] Body body() const;
    [[nodiscard]] bool isKids() const;
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] static QString kidsBannerText();
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] static QString failureText();
    [[nodiscard]] QString pillText() const;

    // Opening: follow the active profile, then load the genres and the first page.
    Q_INVOKABLE void open();
    // Closing: answers still on their way are dropped.
    Q_INVOKABLE void close();
    [[nodiscard]] bool isOpen() const { return _isOpen; }

    // A chip was chosen.
    Q_INVOKABLE void selectGenre(const QString &genre);
    // The pill was tapped (also its retry after a failed page).
    Q_INVOKABLE void loadNextPage();
    // The scroll position or the content changed: the offset from the top and the largest
    // offset the page can take.
    Q_INVOKABLE void viewportChanged(qreal offset, qreal maxOffset);
    // "Reintentar" after a first page failed.
    Q_INVOKABLE void retry();

    // The page's padding above and below the content, clear of the floating bars.
    Q_INVOKABLE [[nodiscard]] static int topPadding(bool narrow) { return narrow ? 84 : 100; }
    Q_INVOKABLE [[nodiscard]] static int bottomPadding(bool narrow) { return narrow ? 96 : 40; }
    // Placeholder cards while a first page, and while a further page, loads.
    static constexpr int kFirstPagePlaceholders = 16;
    static constexpr int kNextPagePlaceholders = 8;
    Q_INVOKABLE [[nodiscard]] static int placeholderCount(bool firstPage) {
        return firstPage ? kFirstPagePlaceholders : kNextPagePlaceholders;
    }

signals:
    void typeChanged();
    void headingChanged();
    void genresChanged();
    void selectedGenreChanged();
    void loadStateChanged();
    // A load's answer (titles or failure) was taken; dropped answers do not count.
    void loadFinished();

private:
    QCoro::Task<void> _loadGenresAndItems();
    QCoro::Task<void> _loadItems(bool reset);
    void _loadNextPage();
    void _onScroll(qreal offset, qreal maxOffset);
    void _onGenreSelected(const QString &genre);
    void _onProfileChanged();
    [[nodiscard]] bool _groupsShows() const;

    QString _type;
    QString _title;
    QStringList _genres{kAllGenres};
    QString _selectedGenre = kAllGenres;
    MediaItemListModel *_items = nullptr;
    CatalogPages _pages;
    bool _isLoading = true;
    bool _isLoadingMore = false;
    int _page = 1;
    bool _hasMore = true;
    bool _loadFailed = false;
    bool _loadMoreFailed = false;
    // The genre list came from the built-in fallback: a retry asks the service again.
    bool _genresFailed = false;
    // The kids flag the shown titles were fetched with.
    bool _itemsKids = false;

    bool _isOpen = false;
    // The newest first-page load; answers of older loads are dropped.
    quint64 _generation = 0;
    // The last viewport reported, for a page that added no card (nothing moved).
    bool _viewportKnown = false;
    qreal _lastOffset = 0;
    qreal _lastMaxOffset = 0;
    QMetaObject::Connection _profileConnection;
};

} // namespace zentu
