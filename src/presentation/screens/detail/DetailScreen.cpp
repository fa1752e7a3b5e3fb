/*
 * Loads a title's seasons and episodes in coroutines, keeps the list on view consistent while
 * answers arrive out of order, and starts the player. setItem() has to come before open(), which
 * shows what the title already carries and then starts the service requests. Loads capture
 * _listGeneration before they wait and compare it afterwards, so a newer choice makes their lists
 * void. Code resuming from a wait checks a QPointer before it touches members, because the page
 * may have been destroyed meanwhile. Play actions pass through _guardedPlay(), then sign-in, then
 * PageFlows, whose result may ask for a neighbouring episode.
 */
#include "DetailScreen.h"

#include "ApiService.h"
#include "LogCategories.h"
#include "PageFlows.h"
#include "ProfileService.h"
#include "WatchlistService.h"

#include <algorithm>

namespace zentu {

namespace {

// A text that is set but empty counts as missing, so callers fall back in both cases.
bool hasText(const std::optional<QString> &text) {
    return text && !text->isEmpty();
}

// The address an episode plays from: its raw address, else its stream address.
std::optional<QString> addressOf(const Episode &episode) {
    // An empty raw address does not block the stream address: both are tested with hasText().
    if (hasText(episode.rawUrl))
        return episode.rawUrl;
    if (hasText(episode.streamUrl))
        return episode.streamUrl;
    return std::nullopt;
}

} // namespace

DetailScreen::DetailScreen(QObject *parent)
    : QObject(parent)
    , _episodeModel(new EpisodeListModel(this)) {}

DetailScreen::~DetailScreen() {
    close();
}

void DetailScreen::setItem(const MediaItem &item) {
    // The title is fixed once the page has opened.
    if (_wasOpened)
        return;
    _item = item;
    emit itemChanged();
}

void DetailScreen::setItem(const QVariant &item) {
    // A value that cannot become a MediaItem is ignored and the current title stays.
    if (item.canConvert<MediaItem>())
        setItem(item.value<MediaItem>());
}

QString DetailScreen::ratingText() const {
    return hasText(_item.rating) ? *_item.rating + u"/10"_qs : QString();
}

QString DetailScreen::headerImageUrl() const {
    return hasText(_item.bannerUrl) ? *_item.bannerUrl : _item.imageUrlText();
}

QString DetailScreen::episodesHeading() const {
    if (!isSeriesLike())
        return tr("Partes y Versiones Disponibles");
    if (_seasons.isEmpty())
        return tr("Episodios y Capítulos");
    // Reads the clamped index, so at() stays in range; this is also why a season change has to
    // emit episodesChanged.
    return tr("Episodios • %1").arg(_seasons.at(selectedSeasonIndex()).title);
}

QString DetailScreen::episodeCountText() const {
    const int count = episodeCount();
    if (isSeriesLike())
        return count == 1 ? tr("1 episodio") : tr("%1 episodios").arg(count);
    return count == 1 ? tr("1 parte") : tr("%1 partes").arg(count);
}

QString DetailScreen::emptyStateText() const {
    return isSeriesLike() ? tr("No hay episodios disponibles en este momento.")
                          : tr("No hay partes disponibles en este momento.");
}

QVariantList DetailScreen::seasonEntries() const {
    QVariantList entries;
    entries.reserve(_seasons.size());
    for (const Season &season : _seasons) {
        // A total of zero or less leaves the chip empty instead of showing "0 ep".
        entries.append(QVariantMap{
            {u"title"_qs, season.title},
            {u"chip"_qs,
             season.episodesTotal > 0 ? tr("%1 ep").arg(season.episodesTotal) : QString()},
        });
    }
    return entries;
}

int DetailScreen::selectedSeasonIndex() const {
    if (_seasons.isEmpty())
        return 0;
    // Index 5 in a list of 3 seasons becomes 2. The size is at least 1 here, so the upper bound
    // never drops below the lower one.
    return std::clamp(_selectedSeasonIndex, 0, static_cast<int>(_seasons.size()) - 1);
}

QVariantList DetailScreen::qualityEntries() const {
    QVariantList entries;
    entries.reserve(_qualities.size());
    for (const QString &name : _qualities)
        entries.append(QVariantMap{{u"title"_qs, name}, {u"chip"_qs, QString()}});
    return entries;
}

int DetailScreen::qualitySelectorIndex() const {
    if (_qualities.isEmpty())
        return -1;
    // indexOf() gives -1 for a quality that is not in the list, and the next line turns that into
    // 0; -1 is returned only when there are no qualities.
    const auto chosen = _selectedQuality ? _qualities.indexOf(*_selectedQuality) : -1;
    return chosen >= 0 ? static_cast<int>(chosen) : 0;
}

QString DetailScreen::watchlistLabel() const {
    return _isInWatchlist ? tr("En Mi Lista") : tr("Mi Lista");
}

QString DetailScreen::watchlistIcon() const {
    return _isInWatchlist ? u"check"_qs : u"plus"_qs;
}

void DetailScreen::open() {
    // A page opens once: close() leaves _wasOpened set, so a later open() does nothing.
    if (_isOpen || _wasOpened)
        return;
    // Both flags are set before anything below runs, because _checkWatchlist() and the loads give
    // up while _isOpen is false.
    _isOpen = true;
    _wasOpened = true;
    // Another page may change the list (the profile page) or the profile it belongs to (a
    // sign-in started from here).
    _connections.append(connect(WatchlistService::instance(), &WatchlistService::watchlistChanged,
                                this, &DetailScreen::_checkWatchlist));
    _connections.append(connect(ProfileService::instance(), &ProfileService::activeProfileChanged,
                                this, &DetailScreen::_checkWatchlist));

    // The title's own parts give a list at once, without the loading state; the service's answer
    // may replace it later.
    if (!_item.partesOrEmpty().isEmpty()) {
        _setEpisodes(_buildEpisodes(*_item.partes, isSeriesLike()));
    } else {
        // The order matters: _setEpisodes() ends the loading state, so _setLoading(true) has to
        // follow it.
        _setEpisodes({});
        _setLoading(true);
    }
    _checkWatchlist();
    // The coroutine runs at once up to its first real wait. Its task is kept so that
    // _waitForEpisodes() can await it.
    _initTask.emplace(_initSeasonsAndEpisodes());
}

void DetailScreen::close() {
    if (!_isOpen)
        return;
    // Cleared first, so loads that resume later see a closed page and drop their results. A second
    // call, such as the destructor's after an explicit close, returns above.
    _isOpen = false;
    for (const QMetaObject::Connection &connection : std::as_const(_connections))
        disconnect(connection);
    _connections.clear();
}

QList<Episode> DetailScreen::_buildEpisodes(const QStringList &partes, bool isSeries) const {
    return ApiService::instance()->buildEpisodesSync(partes, isSeries);
}

// The single place where the list changes: the member, the model and the loading flag move
// together before one signal goes out. Passing an empty list therefore also ends loading and
// brings up the empty state.
void DetailScreen::_setEpisodes(QList<Episode> episodes) {
    _episodes = std::move(episodes);
    _episodeModel->setEpisodes(_episodes);
    _isLoadingEpisodes = false;
    emit episodesChanged();
}

void DetailScreen::_setLoading(bool loading) {
    if (_isLoadingEpisodes == loading)
        return;
    _isLoadingEpisodes = loading;
    emit episodesChanged();
}

QCoro::Task<void> DetailScreen::_initSeasonsAndEpisodes() {
    QPointer<DetailScreen> self(this);
    // Taken before the first wait, so a quality pick or retry made while the seasons are being
    // read outdates the lists of this load, though not the seasons themselves.
    const quint64 generation = _listGeneration;

    _qualities = _item.qualityNames();
    // The first quality is marked as chosen without rebuilding the list from its parts; only a
    // pick through selectQuality() does that.
    if (!_qualities.isEmpty())
        _selectedQuality = _qualities.first();
    emit qualitiesChanged();

    if (isSeriesLike()) {
        try {
            auto seasonsRequest = ApiService::instance()->getSeasons(_item);
            QList<Season> seasons = co_await seasonsRequest;
            if (self && _isOpen && !seasons.isEmpty()) {
                const auto current =
                    std::find_if(seasons.cbegin(), seasons.cend(), [this](const Season &s) {
                        // The first season that meets either test wins; when none does, the page
                        // opens on index 0.
                        return s.id == _item.id || s.isCurrent;
                    });
                // The iterator is turned into an index before the list is moved away, since it
                // points into seasons.
                const int index =
                    current == seasons.cend() ? 0 : static_cast<int>(current - seasons.cbegin());
                _seasons = std::move(seasons);
                _selectedSeasonIndex = index;
                // Remembered apart from the selection, which later picks change; _playMovie()
                // compares the two.
                _openedSeasonIndex = index;
                emit seasonsChanged();
                // The heading names the season.
                emit episodesChanged();
                const QStringList parts = _seasons.at(index).partesOrEmpty();
                // A season without parts leaves the present list alone; _loadOrResolveEpisodes()
                // then asks the service for it.
                if (!parts.isEmpty() && generation == _listGeneration)
                    _setEpisodes(_buildEpisodes(parts, true));
            }
        } catch (...) {
            // The seasons are a refinement; the title's own list stays.
            qCWarning(lcApp) << "detail: reading the seasons failed";
        }
        // Reached after a failure as well, so the page's state is tested again before any member
        // is used.
        if (!self || !_isOpen)
            co_return;
    }

    auto episodesLoad = _loadOrResolveEpisodes(generation);
    co_await episodesLoad;
    if (self)
        emit initFinished();
}

// Works in two ways. With no list yet it shows the loading state and takes whatever the service
// answers, falling back to the title's parts when the answer is empty. With a list already on view
// it refreshes quietly: an empty answer or an error leaves that list in place.
QCoro::Task<void> DetailScreen::_loadOrResolveEpisodes(quint64 generation) {
    QPointer<DetailScreen> self(this);
    ApiService *api = ApiService::instance();
    if (_episodes.isEmpty()) {
        if (_isOpen && generation == _listGeneration)
            _setLoading(true);
        auto request = api->getEpisodes(_item.id);
        QList<Episode> list = co_await request;
        if (!self || !_isOpen || generation != _listGeneration)
            co_return;
        if (list.isEmpty() && !_item.partesOrEmpty().isEmpty())
            list = _buildEpisodes(*_item.partes, isSeriesLike());
        _setEpisodes(std::move(list));
        co_return;
    }

    if (_isOpen && generation == _listGeneration)
        _setLoading(false);
    try {
        const bool onSeason =
            !_seasons.isEmpty() && _selectedSeasonIndex < static_cast<int>(_seasons.size());
        // Once seasons are known the request goes by the selected season's id, otherwise by the
        // title's own.
        const QString id = onSeason ? _seasons.at(_selectedSeasonIndex).id : _item.id;
        auto request = api->getEpisodes(id);
        QList<Episode> list = co_await request;
        // The service's list replaces the one built from the part addresses.
        if (self && _isOpen && generation == _listGeneration && !list.isEmpty())
            _setEpisodes(std::move(list));
    } catch (...) {
        qCWarning(lcApp) << "detail: reading the episodes failed";
    }
}

void DetailScreen::selectSeason(int index) {
    if (!_isOpen || index == _selectedSeasonIndex || index < 0 ||
        index >= static_cast<int>(_seasons.size()))
        return;
    // Replaces the task of an earlier pick; lists that pick still brings are dropped, as
    // _selectSeason() bumps the generation at once.
    _choiceTask.emplace(_selectSeason(index));
}

QCoro::Task<void> DetailScreen::_selectSeason(int index) {
    const quint64 generation = ++_listGeneration;
    // A copy, because _seasons may be changed by another load while this one waits.
    const Season season = _seasons.at(index);
    const QStringList parts = season.partesOrEmpty();
    _selectedSeasonIndex = index;
    emit seasonsChanged();
    if (!parts.isEmpty()) {
        _setEpisodes(_buildEpisodes(parts, true));
    } else {
        // Set directly, not through _setLoading(), which stays silent when loading is already on:
        // the signal is needed even then, as the heading now names another season. The former
        // episodes remain in _episodes until the answer comes, hidden by the loading flag.
        _isLoadingEpisodes = true;
        emit episodesChanged();
    }
    // A season that has parts is already listed, so only its episodes are requested; one without
    // parts has its detail asked first.
    auto load = _loadSeasonEpisodes(season, generation, parts.isEmpty());
    co_await load;
}

// Runs up to two requests in sequence: the detail gives a provisional list built from parts, then
// the episodes replace it when there are any. The season comes by value because the coroutine
// outlives the caller's statement.
QCoro::Task<void> DetailScreen::_loadSeasonEpisodes(Season season, quint64 generation,
                                                    bool askDetail) {
    QPointer<DetailScreen> self(this);
    ApiService *api = ApiService::instance();
    if (askDetail) {
        auto detailRequest = api->getDetail(season.id);
        const std::optional<MediaItem> detail = co_await detailRequest;
        if (!self)
            co_return;
        const QStringList found = detail ? detail->partesOrEmpty() : QStringList();
        if (!found.isEmpty()) {
            // The season now knows its parts, whichever season is on view.
            const auto stored = std::find_if(_seasons.begin(), _seasons.end(),
                                             [&](const Season &s) { return s.id == season.id; });
            if (stored != _seasons.end()) {
                *stored = stored->copyWith(static_cast<int>(found.size()), found);
                emit seasonsChanged();
            }
            if (_isOpen && generation == _listGeneration)
                _setEpisodes(_buildEpisodes(found, true));
        }
    }

    try {
        auto request = api->getEpisodes(season.id);
        QList<Episode> list = co_await request;
        if (!self)
            co_return;
        // An empty answer does not wipe a list built from the parts.
        if (!list.isEmpty() && _isOpen && generation == _listGeneration)
            _setEpisodes(std::move(list));
    } catch (...) {
        qCWarning(lcApp) << "detail: reading a season's episodes failed";
    }
    if (!self)
        co_return;
    // A season that has nothing at all: its (empty) list shows instead of the placeholder,
    // and nothing of the season seen before stays playable.
    if (_isOpen && generation == _listGeneration && _isLoadingEpisodes)
        _setEpisodes({});
    // Emitted even when the results were dropped, since it reports the end of the loads and not a
    // change of list.
    emit selectionSettled();
}

void DetailScreen::reloadEpisodes() {
    // Works only from the empty state: a running load or a filled list makes the call do nothing.
    if (!_isOpen || _isLoadingEpisodes || !_episodes.isEmpty())
        return;
    _choiceTask.emplace(_reloadEpisodes());
}

QCoro::Task<void> DetailScreen::_reloadEpisodes() {
    QPointer<DetailScreen> self(this);
    // A new generation keeps slower answers of earlier loads from overwriting the retried list.
    const quint64 generation = ++_listGeneration;
    _setLoading(true);
    if (!_seasons.isEmpty()) {
        const Season season = _seasons.at(selectedSeasonIndex());
        auto load = _loadSeasonEpisodes(season, generation, season.partesOrEmpty().isEmpty());
        co_await load;
        co_return;
    }
    auto request = ApiService::instance()->getEpisodes(_item.id);
    QList<Episode> list = co_await request;
    if (!self)
        co_return;
    if (list.isEmpty() && !_item.partesOrEmpty().isEmpty())
        list = _buildEpisodes(*_item.partes, isSeriesLike());
    // An empty list is set too: that ends the loading state and brings the empty note back.
    if (_isOpen && generation == _listGeneration)
        _setEpisodes(std::move(list));
    emit selectionSettled();
}

void DetailScreen::selectQuality(const QString &name) {
    if (!_isOpen || (_selectedQuality && *_selectedQuality == name) || !_qualities.contains(name))
        return;
    _selectQuality(name);
}

void DetailScreen::_selectQuality(const QString &name) {
    const QStringList parts = _item.qualityParts(name);
    _selectedQuality = name;
    emit qualitiesChanged();
    // A quality without parts changes only the selection: the list stays, and the generation is
    // not bumped, so loads under way may still deliver.
    if (!parts.isEmpty()) {
        // Without the bump, an episode request still running would replace the chosen quality's
        // list when it answers.
        ++_listGeneration;
        _setEpisodes(_buildEpisodes(parts, isSeriesLike()));
    }
    emit selectionSettled();
}

void DetailScreen::_checkWatchlist() {
    if (!_isOpen)
        return;
    const bool member = WatchlistService::instance()->isInWatchlist(_item.id);
    // The profile signal may arrive with membership unchanged, so watchlistChanged goes out only
    // on a real difference.
    if (member == _isInWatchlist)
        return;
    _isInWatchlist = member;
    emit watchlistChanged();
}

void DetailScreen::toggleWatchlist() {
    if (!_isOpen)
        return;
    const bool member = WatchlistService::instance()->toggleWatchlist(_item);
    // The service's change notice may already have brought the new state.
    if (member == _isInWatchlist)
        return;
    _isInWatchlist = member;
    emit watchlistChanged();
}

QCoro::Task<bool> DetailScreen::_ensureAuthenticated() {
    // Without a token the viewer is asked to sign in, whoever opened this page; once signed
    // in (and the account ready), the title plays.
    auto signedIn = PageFlows::instance()->ensureSignedIn();
    co_return co_await signedIn;
}

void DetailScreen::play() {
    if (!_isOpen || _playActionRunning)
        return;
    // While the list is loading it is not the one on view (or not there yet): wait for it.
    if (!_episodes.isEmpty() && !_isLoadingEpisodes)
        static_cast<void>(_guardedPlay(_episodes.first()));
    else
        static_cast<void>(_guardedPlay(std::nullopt));
}

void DetailScreen::playEpisode(const QVariant &episode) {
    if (!_isOpen || _playActionRunning || !episode.canConvert<Episode>())
        return;
    // The task is not kept: the coroutine goes on by itself after the handle is dropped, which is
    // why _guardedPlay() takes the episode by value.
    static_cast<void>(_guardedPlay(episode.value<Episode>()));
}

QCoro::Task<void> DetailScreen::_guardedPlay(std::optional<Episode> episode) {
    QPointer<DetailScreen> self(this);
    // Set before the first wait, so a second press already finds it. It stays set through a whole
    // chain of next and previous episodes, because _playEpisode() awaits each follower.
    _playActionRunning = true;
    if (episode) {
        auto action = _playEpisode(*episode);
        co_await action;
    } else {
        auto action = _playMovie();
        co_await action;
    }
    if (self)
        _playActionRunning = false;
}

QCoro::Task<void> DetailScreen::_waitForEpisodes() {
    QPointer<DetailScreen> self(this);
    // Checked again after each wait: the viewer may have picked another season meanwhile, which
    // starts a newer task to wait for.
    while (self && _isOpen && _isLoadingEpisodes) {
        // The newest load decides the list: a season pick, else the opening's.
        QCoro::Task<void> *pending = nullptr;
        if (_choiceTask && !_choiceTask->isReady())
            pending = &*_choiceTask;
        else if (_initTask && !_initTask->isReady())
            pending = &*_initTask;
        // Loading with no task running has nothing to wait for; leaving here keeps the loop from
        // spinning.
        if (!pending)
            co_return;
        co_await *pending;
    }
}

// Plays without a given episode, in this order: sign-in, the wait for a running load, the first
// entry of the list, and only with an empty list the title's own first part.
QCoro::Task<void> DetailScreen::_playMovie() {
    QPointer<DetailScreen> self(this);
    auto authentication = _ensureAuthenticated();
    const bool signedIn = co_await authentication;
    if (!self || !_isOpen || !signedIn)
        co_return;
    // Tested after sign-in, since loading may have finished, or started again, while the viewer
    // was signing in.
    if (_isLoadingEpisodes) {
        auto loaded = _waitForEpisodes();
        co_await loaded;
        if (!self || !_isOpen)
            co_return;
    }
    if (!_episodes.isEmpty()) {
        auto first = _playEpisode(_episodes.first());
        co_await first;
        co_return;
    }

    // The title's own parts belong to the season it opened on: another season with nothing
    // to list plays nothing.
    if (!_seasons.isEmpty() && _selectedSeasonIndex != _openedSeasonIndex)
        co_return;
    const QStringList parts = _item.partesOrEmpty();
    if (parts.isEmpty() || parts.first().isEmpty())
        co_return;
    QVariantMap properties = _playerProperties();
    // Type "movie" with year 1999 gives "MOVIE • 1999"; without a year only "MOVIE".
    properties.insert(u"episodeTitle"_qs, _item.yearText().isEmpty()
                                              ? _item.type.toUpper()
                                              : _item.type.toUpper() + u" • "_qs + *_item.year);
    properties.insert(u"streamUrl"_qs, parts.first());
    properties.insert(u"imageUrl"_qs, headerImageUrl());
    qCDebug(lcApp) << "detail: playing title" << _item.id;
    auto page = PageFlows::instance()->play(properties);
    co_await page;
}

QCoro::Task<void> DetailScreen::_playEpisode(Episode episode) {
    QPointer<DetailScreen> self(this);
    auto authentication = _ensureAuthenticated();
    const bool signedIn = co_await authentication;
    if (!self || !_isOpen || !signedIn)
        co_return;
    // Resolved before the player opens: an entry with no address ends the action without opening a
    // page.
    const std::optional<QString> address = _playableAddress(episode);
    if (!address)
        co_return;

    // Looked up before the player opens, so the neighbours are those of the list on view at that
    // moment, even if it changes during playback. An episode no longer in the list gives -1 and
    // has no neighbours. In a list of 3, position 2 has a previous entry and no next.
    const auto position = _episodes.indexOf(episode);
    std::optional<Episode> next;
    std::optional<Episode> previous;
    if (position >= 0 && position + 1 < _episodes.size())
        next = _episodes.at(position + 1);
    if (position >= 1)
        previous = _episodes.at(position - 1);
    // Uses the entry's own address only: a neighbour that could play just by borrowing the title's
    // first part is not offered, as it would repeat that part.
    const bool hasNext = next && addressOf(*next);
    const bool hasPrevious = previous && addressOf(*previous);

    QVariantMap properties = _playerProperties();
    properties.insert(u"episodeTitle"_qs, episode.title);
    properties.insert(u"streamUrl"_qs, *address);
    properties.insert(u"imageUrl"_qs,
                      hasText(episode.thumbnail) ? *episode.thumbnail : headerImageUrl());
    // The title is passed even if the next entry has no address; hasNextEpisode alone tells
    // whether it can be played.
    if (next)
        properties.insert(u"nextEpisodeTitle"_qs, next->title);
    properties.insert(u"hasNextEpisode"_qs, hasNext);
    properties.insert(u"hasPreviousEpisode"_qs, hasPrevious);
    qCDebug(lcApp) << "detail: playing episode" << position + 1 << "of title" << _item.id;
    auto page = PageFlows::instance()->play(properties);
    const QVariant result = co_await page;
    if (!self || !_isOpen)
        co_return;

    // The player closed itself to move on: a fresh player for that episode, through the
    // same checks.
    const QString asked = result.toString();
    // Any other result, such as a plain close, ends the chain. The has flags are tested again, so
    // next and previous are dereferenced only when they hold an episode.
    if (asked == kNextResult && hasNext) {
        auto following = _playEpisode(*next);
        co_await following;
    } else if (asked == kPreviousResult && hasPrevious) {
        auto preceding = _playEpisode(*previous);
        co_await preceding;
    }
}

std::optional<QString> DetailScreen::_playableAddress(const Episode &episode) const {
    if (std::optional<QString> own = addressOf(episode))
        return own;
    if (isSeriesLike())
        return std::nullopt;
    const QStringList parts = _item.partesOrEmpty();
    // An empty first part counts as no address, so the player is not opened with an empty one.
    if (parts.isEmpty() || parts.first().isEmpty())
        return std::nullopt;
    return parts.first();
}

QVariantMap DetailScreen::_playerProperties() const {
    return {
        {u"title"_qs, _item.title},
        {u"mediaId"_qs, _item.id},
        {u"mediaType"_qs, _item.type},
        {u"genres"_qs, _item.genres},
    };
}

} // namespace zentu
