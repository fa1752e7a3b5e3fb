#include "CategoryCatalog.h"

#include "ApiService.h"
#include "LogCategories.h"
#include "ProfileService.h"

#include <QPointer>

namespace zentu {

namespace {

bool isCatalogueType(const QString &type) {
    return type == u"movie" || type == u"series" || type == u"anime";
}

} // namespace

CategoryCatalog::CategoryCatalog(QObject *parent)
    : QObject(parent)
    , _items(new MediaItemListModel(this)) {}

CategoryCatalog::~CategoryCatalog() {
    close();
}

void CategoryCatalog::setType(const QString &type) {
    if (type == _type)
        return;
    if (!isCatalogueType(type)) {
        qCWarning(lcApp) << "CategoryCatalog: ignoring unknown content type" << type;
        return;
    }
    _type = type;
    emit typeChanged();
    if (!_isOpen)
        return;
    // Another category: from "Todos" and page 1 again; the chips stay.
    if (_selectedGenre != kAllGenres) {
        _selectedGenre = kAllGenres;
        emit selectedGenreChanged();
    }
    static_cast<void>(_loadItems(true));
}

void CategoryCatalog::setTitle(const QString &title) {
    if (title == _title)
        return;
    _title = title;
    emit headingChanged();
}

CategoryCatalog::Body CategoryCatalog::body() const {
    if (_isLoading)
        return Body::Loading;
    if (_loadFailed)
        return Body::Failed;
    if (_items->count() == 0)
        return Body::Empty;
    return Body::Grid;
}

bool CategoryCatalog::isKids() const {
    return ProfileService::instance()->isKidsActive();
}

QString CategoryCatalog::heading() const {
    return isKids() ? tr("%1 Animadas").arg(_title) : _title;
}

QString CategoryCatalog::subtitle() const {
    const QString category = _title.toLower();
    return isKids() ? tr("Catálogo animado e infantil filtrado de %1 en ZENTU").arg(category)
                    : tr("Catálogo completo en vivo de %1 en ZENTU").arg(category);
}

QString CategoryCatalog::kidsBannerText() {
    return tr("Modo Niños: Mostrando únicamente contenido animado e infantil");
}

QString CategoryCatalog::emptyText() const {
    return tr("No se encontraron contenidos de género \"%1\"").arg(_selectedGenre);
}

QString CategoryCatalog::failureText() {
    return tr("Error al conectar con los servicios de ZENTU");
}

QString CategoryCatalog::pillText() const {
    if (_isLoadingMore)
        return tr("Cargando más títulos...");
    if (_loadMoreFailed)
        return tr("No se pudieron cargar más títulos. Reintentar");
    return tr("Desplázate para cargar más títulos");
}

void CategoryCatalog::open() {
    if (_isOpen)
        return;
    _isOpen = true;
    _profileConnection = connect(ProfileService::instance(), &ProfileService::activeProfileChanged,
                                 this, &CategoryCatalog::_onProfileChanged);
    static_cast<void>(_loadGenresAndItems());
}

void CategoryCatalog::close() {
    if (!_isOpen)
        return;
    _isOpen = false;
    disconnect(_profileConnection);
}

void CategoryCatalog::selectGenre(const QString &genre) {
    _onGenreSelected(genre);
}

void CategoryCatalog::loadNextPage() {
    _loadNextPage();
}

void CategoryCatalog::viewportChanged(qreal offset, qreal maxOffset) {
    _viewportKnown = true;
    _lastOffset = offset;
    _lastMaxOffset = maxOffset;
    _onScroll(offset, maxOffset);
}

void CategoryCatalog::retry() {
    if (!_isOpen || !_loadFailed)
        return;
    if (_genresFailed)
        static_cast<void>(_loadGenresAndItems());
    else
        static_cast<void>(_loadItems(true));
}

bool CategoryCatalog::_groupsShows() const {
    return _type == u"series" || _type == u"anime";
}

QCoro::Task<void> CategoryCatalog::_loadGenresAndItems() {
    QPointer<CategoryCatalog> self(this);
    if (!_isLoading) {
        _isLoading = true;
        _loadFailed = false;
        emit loadStateChanged();
    }
    auto request = ApiService::instance()->tryGetGenres();
    const ApiResult<QStringList> answer = co_await request;
    if (!self || !_isOpen)
        co_return;
    _genresFailed = answer.failed;
    QStringList chips{kAllGenres};
    for (const QString &genre : answer.value) {
        const QString name = genre.trimmed();
        if (!name.isEmpty() && !chips.contains(name))
            chips.append(name);
    }
    if (chips != _genres) {
        _genres = chips;
        emit genresChanged();
    }
    auto load = _loadItems(true);
    co_await load;
}

QCoro::Task<void> CategoryCatalog::_loadItems(bool reset) {
    QPointer<CategoryCatalog> self(this);
    if (_type.isEmpty())
        co_return;
    if (reset) {
        ++_generation;
        _isLoading = true;
        _isLoadingMore = false;
        _loadFailed = false;
        _loadMoreFailed = false;
        _page = 1;
        _hasMore = true;
        _itemsKids = ProfileService::instance()->isKidsActive();
        _pages = CatalogPages(_groupsShows());
        _items->clear();
    } else {
        _isLoadingMore = true;
        _loadMoreFailed = false;
    }
    emit loadStateChanged();

    const quint64 generation = _generation;
    const bool kids = _itemsKids;
    const QString genre = _selectedGenre == kAllGenres ? QString() : _selectedGenre;
    auto request =
        ApiService::instance()->tryGetContentEntries(_type, kPageSize, kids, genre, _page);
    const ApiResult<QList<MediaItem>> answer = co_await request;
    // A newer first page owns the flags now: this answer is for something no longer asked.
    if (!self || !_isOpen || generation != _generation)
        co_return;

    if (answer.failed) {
        if (reset) {
            _isLoading = false;
            _loadFailed = true;
            _hasMore = false;
        } else {
            // The same page is asked again by the retry.
            _isLoadingMore = false;
            _loadMoreFailed = true;
            --_page;
        }
        emit loadStateChanged();
        emit loadFinished();
        co_return;
    }

    const int cardsBefore = _items->count();
    _hasMore = _pages.addPage(answer.value, kids);
    if (reset)
        _isLoading = false;
    else
        _isLoadingMore = false;
    // The flags are already final when the grid hears of its new rows, so a view that
    // reports its new height at once is judged against them.
    _items->setItems(_pages.titles());
    emit loadStateChanged();
    emit loadFinished();

    // A page whose entries all went into cards already shown moves nothing on screen, so
    // no scroll report follows: judge the unchanged viewport again. Not after a page of
    // entries received before: a service repeating itself would be asked page after page
    // with nobody scrolling; the pill still offers the next one.
    if (!reset && _items->count() == cardsBefore && _pages.lastPageNewEntries() > 0 &&
        _viewportKnown)
        _onScroll(_lastOffset, _lastMaxOffset);
}

void CategoryCatalog::_onScroll(qreal offset, qreal maxOffset) {
    if (!_isOpen || _isLoading || _isLoadingMore || !_hasMore || _loadFailed || _loadMoreFailed)
        return;
    if (offset >= maxOffset - kLoadAhead)
        _loadNextPage();
}

void CategoryCatalog::_loadNextPage() {
    if (!_isOpen || _isLoading || _isLoadingMore || !_hasMore || _loadFailed)
        return;
    ++_page;
    static_cast<void>(_loadItems(false));
}

void CategoryCatalog::_onGenreSelected(const QString &genre) {
    if (!_isOpen || genre == _selectedGenre || !_genres.contains(genre))
        return;
    _selectedGenre = genre;
    emit selectedGenreChanged();
    static_cast<void>(_loadItems(true));
}

void CategoryCatalog::_onProfileChanged() {
    if (!_isOpen)
        return;
    emit headingChanged();
    // The catalogue is the same for every profile of one kind: only a change between a
    // kids and an adult profile asks for it again (same genre, from page 1).
    if (ProfileService::instance()->isKidsActive() != _itemsKids)
        static_cast<void>(_loadItems(true));
}

} // namespace zentu
