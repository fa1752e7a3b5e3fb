// The catalogue half of ApiService: plain GETs without a token, plain JSON decoding.
#include "ApiService.h"

#include "ApiConstants.h"
#include "ApiReading.h"
#include "CatalogGrouping.h"
#include "CatalogReader.h"
#include "JsonDecoder.h"
#include "UriEncoding.h"

namespace zentu {

using Json = nlohmann::ordered_json;

// Fallback list that tryGetGenres puts into a failed result, so a genre menu still has something
// to show.
QStringList ApiService::builtInGenres() {
    return {
        QStringLiteral("Acción"),          QStringLiteral("Animación"), QStringLiteral("Aventura"),
        QStringLiteral("Ciencia ficción"), QStringLiteral("Comedia"),   QStringLiteral("Crimen"),
        QStringLiteral("Documental"),      QStringLiteral("Drama"),     QStringLiteral("Familia"),
        QStringLiteral("Fantasía"),        QStringLiteral("Historia"),  QStringLiteral("Misterio"),
        QStringLiteral("Música"),          QStringLiteral("Romance"),   QStringLiteral("Suspense"),
        QStringLiteral("Terror")};
}

// The reader tells two cases apart: std::nullopt means the body does not have the expected shape,
// while an empty list is a valid answer with no hits.
QCoro::Task<ApiResult<QList<MediaItem>>> ApiService::trySearch(QString query, QString type,
                                                               bool isKids) {
    // A blank query is answered with an empty list and no request. Only this test trims; a query
    // with text goes out with its outer spaces, encoded.
    if (query.trimmed().isEmpty())
        co_return ApiResult<QList<MediaItem>>::answered({});
    QString path = u"/api/search?q="_qs + UriEncoding::component(query) + u"&page=1"_qs;
    if (!type.isEmpty())
        path += u"&type="_qs + type;
    if (isKids)
        path += u"&kids=true"_qs;
    auto request = _getJson(path, Access::Public, Decoding::Strict);
    const auto answer = co_await request;
    co_return ApiReading::readAnswer<QList<MediaItem>>(
        answer, [](const Json &body) -> std::optional<QList<MediaItem>> {
            if (!body.is_object())
                return std::nullopt;
            const auto results = body.find("results");
            // An object without "results" counts as no hits, whereas a "results" that readTitles
            // cannot read makes the whole answer unreadable.
            if (results == body.end())
                return QList<MediaItem>();
            const auto items = CatalogReader::readTitles(*results);
            if (!items)
                return std::nullopt;
            // Grouping runs whatever type was asked for, since a search without a type can mix
            // series with other titles. tryGetContents groups by type instead.
            return CatalogGrouping::groupSeriesAndAnime(*items);
        });
}

// One page of entries as the service lists them, ungrouped. With type "series", limit 20 and page
// 2 the path is "/api/contents?type=series&limit=20&page=2"; genre and kids are added only when
// set.
QCoro::Task<ApiResult<QList<MediaItem>>>
ApiService::tryGetContentEntries(QString type, int limit, bool isKids, QString genre, int page) {
    QString path = u"/api/contents?type="_qs + type + u"&limit="_qs + QString::number(limit) +
                   u"&page="_qs + QString::number(page);
    if (!genre.isEmpty())
        path += u"&genre="_qs + UriEncoding::component(genre);
    if (isKids)
        path += u"&kids=true"_qs;
    auto request = _getJson(path, Access::Public, Decoding::Strict);
    const auto answer = co_await request;
    co_return ApiReading::readAnswer<QList<MediaItem>>(
        answer, [](const Json &body) { return CatalogReader::readContents(body); });
}

// The grouped form of tryGetContentEntries. Grouping sees only the entries of the requested page,
// so entries of one show that fall on different pages are not joined here.
QCoro::Task<ApiResult<QList<MediaItem>>>
ApiService::tryGetContents(QString type, int limit, bool isKids, QString genre, int page) {
    // type is copied while genre is moved, because type is read again after the await.
    auto request = tryGetContentEntries(type, limit, isKids, std::move(genre), page);
    ApiResult<QList<MediaItem>> entries = co_await request;
    if (entries.ok() && (type == u"series" || type == u"anime"))
        entries.value = _groupSeriesAndAnime(entries.value);
    co_return entries;
}

// A failure still carries a usable list: the built-in genres replace the value while the failed
// flag stays set, so callers of this form can tell the two apart. An empty "genres" array is a
// valid answer and stays empty.
QCoro::Task<ApiResult<QStringList>> ApiService::tryGetGenres() {
    auto request = _getJson(u"/api/genres"_qs, Access::Public, Decoding::Strict);
    const auto answer = co_await request;
    auto result = ApiReading::readAnswer<QStringList>(
        answer, [](const Json &body) -> std::optional<QStringList> {
            if (!body.is_object())
                return std::nullopt;
            const auto genres = body.find("genres");
            if (genres == body.end() || !genres->is_array())
                return std::nullopt;
            QStringList names;
            for (const Json &genre : *genres) {
                // One entry that is not text makes the whole list unreadable instead of being
                // skipped.
                if (!genre.is_string())
                    return std::nullopt;
                names.append(QString::fromStdString(genre.get<std::string>()));
            }
            return names;
        });
    if (result.failed)
        result.value = builtInGenres();
    co_return result;
}

// Shared by the top 10 and hero lists. The body itself goes to readTitles, with no key to unwrap
// as in trySearch, and the titles are not grouped.
QCoro::Task<ApiResult<QList<MediaItem>>> ApiService::_getTitleList(QString path) {
    auto request = _getJson(path, Access::Public, Decoding::Strict);
    const auto answer = co_await request;
    co_return ApiReading::readAnswer<QList<MediaItem>>(
        answer, [](const Json &body) { return CatalogReader::readTitles(body); });
}

QCoro::Task<ApiResult<QList<MediaItem>>> ApiService::tryGetTop10Items(bool isKids) {
    auto request = _getTitleList(isKids ? u"/api/top10?kids=true"_qs : u"/api/top10"_qs);
    co_return co_await request;
}

QCoro::Task<ApiResult<QList<MediaItem>>> ApiService::tryGetHeroItems(bool isKids) {
    auto request = _getTitleList(isKids ? u"/api/hero?kids=true"_qs : u"/api/hero"_qs);
    co_return co_await request;
}

// Two optionals are nested here: the outer one says whether the body could be read, the inner one
// is the value that getDetail passes on. Returning std::nullopt from the reader empties the outer
// one.
QCoro::Task<ApiResult<std::optional<MediaItem>>> ApiService::tryGetDetail(QString id) {
    auto request = _getJson(u"/api/detail/"_qs + UriEncoding::pathSegment(id), Access::Public,
                            Decoding::Strict);
    const auto answer = co_await request;
    co_return ApiReading::readAnswer<std::optional<MediaItem>>(
        answer, [](const Json &body) -> std::optional<std::optional<MediaItem>> {
            if (!body.is_object())
                return std::nullopt;
            return std::optional<MediaItem>(
                CatalogReader::withResolvedImages(MediaItem::fromJson(body)));
        });
}

// The plain forms: the value alone.

QCoro::Task<QList<MediaItem>> ApiService::search(QString query, QString type, bool isKids) {
    // Dropping the result wrapper also drops the failed flag, so a caller who must tell a failure
    // from an empty list needs trySearch. The same holds for the other plain forms below.
    auto request = trySearch(std::move(query), std::move(type), isKids);
    co_return (co_await request).value;
}

QCoro::Task<QList<MediaItem>> ApiService::getContents(QString type, int limit, bool isKids,
                                                      QString genre, int page) {
    auto request = tryGetContents(std::move(type), limit, isKids, std::move(genre), page);
    co_return (co_await request).value;
}

// After a failure this yields the built-in genres that tryGetGenres filled in.
QCoro::Task<QStringList> ApiService::getGenres() {
    auto request = tryGetGenres();
    co_return (co_await request).value;
}

QCoro::Task<QList<MediaItem>> ApiService::getTop10Items(bool isKids) {
    auto request = tryGetTop10Items(isKids);
    co_return (co_await request).value;
}

QCoro::Task<QList<MediaItem>> ApiService::getHeroItems(bool isKids) {
    auto request = tryGetHeroItems(isKids);
    co_return (co_await request).value;
}

QCoro::Task<std::optional<MediaItem>> ApiService::getDetail(QString id) {
    auto request = tryGetDetail(std::move(id));
    co_return (co_await request).value;
}

// Tries four sources in turn: the seasons already on the item, the service's season list, related
// titles found by search, and finally a single season made from the item itself. A series-like
// item therefore gets at least one season; other items get an empty list.
QCoro::Task<QList<Season>> ApiService::getSeasons(MediaItem item) {
    if (!item.isSeriesLike())
        co_return QList<Season>();
    // An empty list on the item counts as unknown, so the service is still asked.
    if (item.seasons && !item.seasons->isEmpty())
        co_return *item.seasons;

    auto sendTask =
        _send("GET", u"/api/detail/"_qs + UriEncoding::pathSegment(item.id) + u"/seasons"_qs,
              _getHeaders(), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    // Each failed check in this block, from the status down to a list without usable entries,
    // falls through to the search instead of reporting an error.
    if (response.isOk()) {
        const auto body = JsonDecoder::decode(response.body);
        if (body && body->is_object()) {
            const auto list = body->find("seasons");
            if (list != body->end() && list->is_array()) {
                QList<Season> seasons;
                for (const Json &element : *list) {
                    // Elements that are not objects are skipped, so one bad entry does not cost
                    // the others.
                    if (element.is_object())
                        seasons.append(Season::fromJson(element));
                }
                if (!seasons.isEmpty())
                    co_return seasons;
            }
        }
    }

    // The service may not know the show's seasons, but its search may find differently
    // named entries of the same show (one title containing the other).
    auto searchTask = search(item.title);
    const QList<MediaItem> found = co_await searchTask;
    // The equality test uses the trimmed title; the containment tests use the lowercased title
    // with its spaces kept.
    const QString wanted = item.title.trimmed().toLower();
    const QString wantedLower = item.title.toLower();
    QList<MediaItem> matches;
    for (const MediaItem &result : found) {
        if (!result.isSeriesLike())
            continue;
        const QString lower = result.title.toLower();
        // Containment works both ways: for an item titled "Dark", a result "Dark 2" matches
        // because it contains the title, and for "Dark 2" a result "Dark" matches because it is
        // contained.
        if (lower.trimmed() == wanted || lower.contains(wantedLower) || wantedLower.contains(lower))
            matches.append(result);
    }
    // A single match is no list of seasons, and is often just the item itself, so at least two are
    // needed; otherwise the item's own season number is used.
    if (matches.size() > 1) {
        // The stable sort keeps the search order among entries that compare equal.
        std::stable_sort(matches.begin(), matches.end(), CatalogGrouping::seasonOrderLess);
        QList<Season> seasons;
        for (qsizetype i = 0; i < matches.size(); ++i) {
            const bool current = matches[i].id == item.id || i == 0;
            seasons.append(CatalogGrouping::seasonFrom(matches[i], static_cast<int>(i), current));
        }
        co_return seasons;
    }

    const qint64 number = _parseSeasonNumber(item.temporada);
    Season only;
    only.id = item.id;
    // The item's own season text wins. Without one the label is built from the number: 1 gives
    // "T1", next to the title "Temporada 1".
    only.season = item.temporada.value_or(u"T%1"_qs.arg(number));
    only.title = u"Temporada %1"_qs.arg(number);
    only.episodesTotal = item.episodesTotal;
    only.partes = item.partes;
    only.isCurrent = true;
    co_return QList<Season>{only};
}

// Besides returning the episodes, this fills the caption cache that buildEpisodesSync reads, so
// titles built there depend on whether this ran before.
QCoro::Task<ApiResult<QList<Episode>>> ApiService::tryGetEpisodes(QString id) {
    auto request = _getJson(u"/api/detail/"_qs + UriEncoding::pathSegment(id) + u"/episodes"_qs,
                            Access::Public, Decoding::Strict);
    const auto answer = co_await request;
    co_return ApiReading::readAnswer<QList<Episode>>(
        answer, [this](const Json &body) -> std::optional<QList<Episode>> {
            // A missing "episodes" key is read as a show without episodes, unlike the profile
            // lists, where a missing key is a failure.
            const Json *list =
                ApiReading::objectListUnder(body, "episodes", ApiReading::MissingKey::IsEmpty);
            if (list == nullptr)
                return std::nullopt;
            int position = 0;
            return ApiReading::readEach<Episode>(*list, [&](const Json &element) {
                // The position is raised before use, so the first element is passed 1.
                Episode episode = Episode::fromJson(element, ++position);
                // The key is the trimmed address, and buildEpisodesSync trims in the same way
                // before its lookup; change both together. Empty captions are not stored, since an
                // empty lookup means "not cached" there.
                if (episode.rawUrl && episode.caption && !episode.caption->isEmpty())
                    _captionCache.insert(episode.rawUrl->trimmed(), *episode.caption);
                episode.thumbnail = ApiConstants::resolveImageUrl(episode.thumbnail);
                return episode;
            });
        });
}

QCoro::Task<QList<Episode>> ApiService::getEpisodes(QString id) {
    auto request = tryGetEpisodes(std::move(id));
    co_return (co_await request).value;
}

// Builds one episode per part address, in the given order, without a request. Captions come from
// the cache if an earlier tryGetEpisodes stored them; otherwise the titles are numbered.
QList<Episode> ApiService::buildEpisodesSync(const QStringList &partes, bool isSeries) const {
    QList<Episode> episodes;
    episodes.reserve(partes.size());
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString &address = partes[i];
        const QString cached = _captionCache.value(address.trimmed());
        Episode episode;
        // The index counts from 0 but the numbered title from 1: the first part has index 0 and is
        // called "Episodio 1", or "Parte 1" when it is not a series.
        episode.index = static_cast<int>(i);
        if (!cached.isEmpty()) {
            episode.title = cached;
            episode.caption = cached;
        } else {
            episode.title =
                (isSeries ? QStringLiteral("Episodio %1") : QStringLiteral("Parte %1")).arg(i + 1);
        }
        // The URL-safe alphabet writes "-" and "_" for "+" and "/", which would be misread in a
        // query. Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
        episode.thumbnail =
            ApiConstants::baseUrl() + u"/thumb?url="_qs +
            QString::fromLatin1(address.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
        episode.rawUrl = address;
        episodes.append(std::move(episode));
    }
    return episodes;
}

} // namespace zentu
