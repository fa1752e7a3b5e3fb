#include "SearchScreen.h"

#include "ApiService.h"
#include "ProfileService.h"

#include <QPointer>
#include <QVariantMap>

namespace zentu {

namespace {

struct TypeChip {
    const char *label;
    const char *value;
};

// Labels are translated where they are shown.
constexpr TypeChip kTypes[] = {
    {QT_TRANSLATE_NOOP("zentu::SearchScreen", "Todo"), ""},
    {QT_TRANSLATE_NOOP("zentu::SearchScreen", "Películas"), "movie"},
    {QT_TRANSLATE_NOOP("zentu::SearchScreen", "Series"), "series"},
    {QT_TRANSLATE_NOOP("zentu::SearchScreen", "Animes"), "anime"},
};

bool isTypeValue(const QString &value) {
    for (const TypeChip &chip : kTypes) {
        if (value == QLatin1String(chip.value))
            return true;
    }
    return false;
}

} // namespace

SearchScreen::SearchScreen(QObject *parent)
    : QObject(parent)
    , _results(new MediaItemListModel(this)) {
    _debounce.setSingleShot(true);
    _debounce.setInterval(kDebounceMs);
    connect(&_debounce, &QTimer::timeout, this, [this] { static_cast<void>(_performSearch()); });
}

SearchScreen::~SearchScreen() {
    close();
}

SearchScreen::ResultsView SearchScreen::resultsView() const {
    if (_isLoading)
        return ResultsView::Loading;
    if (_query.trimmed().isEmpty())
        return ResultsView::EmptyQuery;
    // Typed, and the pause before the first search is still running: nothing was asked
    // yet, so nothing can be said to be missing.
    if (_resultsQuery.isEmpty())
        return ResultsView::Loading;
    if (_searchFailed)
        return ResultsView::Failed;
    if (_results->count() > 0)
        return ResultsView::Results;
    return ResultsView::NoResults;
}

bool SearchScreen::isKids() const {
    return ProfileService::instance()->isKidsActive();
}

QString SearchScreen::countText() const {
    const int found = _results->count();
    const QString count =
        found == 1 ? tr("1 resultado encontrado") : tr("%1 resultados encontrados").arg(found);
    return isKids() ? count + tr(" (Filtro Niños activo)") : count;
}

QString SearchScreen::noResultsText() const {
    // Quotes what was searched: while a newer text waits for its pause, the answer shown is
    // still the one for the earlier text.
    const QString searched = _resultsQuery.isEmpty() ? _query : _resultsQuery;
    return tr("No se encontraron resultados para \"%1\"").arg(searched);
}

QString SearchScreen::placeholderText() const {
    return isKids() ? tr("Buscar series infantiles, animación, anime...")
                    : tr("Buscar películas, series, anime, géneros...");
}

QString SearchScreen::noResultsHint() const {
    return isKids() ? tr("Intenta buscar con otro término de anime o animación")
                    : tr("Intenta buscar con otro término o género");
}

QString SearchScreen::emptyQueryText() const {
    return isKids() ? tr("Encuentra tus películas y series animadas favoritas")
                    : tr("Encuentra tus títulos favoritos en el catálogo de ZENTU");
}

QString SearchScreen::emptyQueryIcon() const {
    return isKids() ? QStringLiteral("sparkles") : QStringLiteral("search");
}

QString SearchScreen::failureText() {
    return tr("No se pudo conectar con ZENTU");
}

QString SearchScreen::failureHint() {
    return tr("La búsqueda no se ha podido completar. Comprueba tu conexión e inténtalo de "
              "nuevo.");
}

QVariantList SearchScreen::typeValues() const {
    QVariantList values;
    for (const TypeChip &chip : kTypes) {
        values.append(QVariantMap{{QStringLiteral("label"), tr(chip.label)},
                                  {QStringLiteral("value"), QString::fromLatin1(chip.value)}});
    }
    return values;
}

void SearchScreen::open() {
    if (_isOpen)
        return;
    _isOpen = true;
    _profileConnection = connect(ProfileService::instance(), &ProfileService::activeProfileChanged,
                                 this, &SearchScreen::_onProfileChanged);
}

void SearchScreen::close() {
    if (!_isOpen)
        return;
    _isOpen = false;
    _debounce.stop();
    disconnect(_profileConnection);
}

void SearchScreen::queryEdited(const QString &text) {
    _onQueryChanged(text);
}

void SearchScreen::selectType(const QString &value) {
    _onTypeSelected(value);
}

void SearchScreen::clearQuery() {
    _onQueryChanged(QString());
}

void SearchScreen::retry() {
    if (!_isOpen || !_searchFailed)
        return;
    _debounce.stop();
    static_cast<void>(_performSearch());
}

void SearchScreen::_onQueryChanged(const QString &text) {
    if (!_isOpen)
        return;
    if (text != _query) {
        _query = text;
        emit queryChanged();
        // The results view follows the query at once (an emptied field shows the hint).
        emit resultsChanged();
    }
    _debounce.start();
}

QCoro::Task<void> SearchScreen::_performSearch() {
    QPointer<SearchScreen> self(this);
    const quint64 generation = ++_generation;
    const QString q = _query.trimmed();
    if (q.isEmpty()) {
        // Also drops any search still on its way: its answer is for an older text.
        _results->clear();
        _resultsQuery.clear();
        _isLoading = false;
        _searchFailed = false;
        emit resultsChanged();
        co_return;
    }
    _isLoading = true;
    emit resultsChanged();

    const bool kids = ProfileService::instance()->isKidsActive();
    auto request = ApiService::instance()->trySearch(q, _selectedType, kids);
    const ApiResult<QList<MediaItem>> answer = co_await request;
    if (!self || !_isOpen || generation != _generation)
        co_return;
    // The viewer has typed something else meanwhile: its own search follows the pause, and
    // until then the page keeps saying it is searching rather than showing an older answer.
    if (_query.trimmed() != q)
        co_return;

    QList<MediaItem> found;
    if (!answer.failed) {
        for (const MediaItem &item : answer.value) {
            if (!kids || item.isAnimated())
                found.append(item);
        }
    }
    _isLoading = false;
    _searchFailed = answer.failed;
    _resultsQuery = q;
    _results->setItems(found);
    emit resultsChanged();
    emit searchFinished();
}

void SearchScreen::_onTypeSelected(const QString &value) {
    if (!_isOpen || value == _selectedType || !isTypeValue(value))
        return;
    _selectedType = value;
    emit selectedTypeChanged();
    // At once; a search still waiting for the typing pause would only repeat this one.
    _debounce.stop();
    static_cast<void>(_performSearch());
}

void SearchScreen::_onProfileChanged() {
    if (!_isOpen)
        return;
    emit kidsChanged();
    emit resultsChanged();
    if (!_query.trimmed().isEmpty()) {
        _debounce.stop();
        static_cast<void>(_performSearch());
    }
}

} // namespace zentu
