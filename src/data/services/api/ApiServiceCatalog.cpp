// The catalogue half of ApiService: plain GETs without a token, plain JSON decoding.
#include "ApiService.h"

#include "ApiConstants.h"
#include "CatalogGrouping.h"
#include "CatalogReader.h"
#include "JsonDecoder.h"
#include "UriEncoding.h"

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

// The value under key of an object body; a missing key reads as an empty list.
std::optional<Json> listUnder(const Json &body, const char *key) {
    if (!body.is_object())
        return std::nullopt;
    const auto it = body.find(key);
    if (it == body.end())
        return Json::array();
    return *it;
}

} // namespace

QStringList ApiService::builtInGenres() {
    return {
        QStringLiteral("Acción"),          QStringLiteral("Animación"), QStringLiteral("Aventura"),
        QStringLiteral("Ciencia ficción"), QStringLiteral("Comedia"),   QStringLiteral("Crimen"),
        QStringLiteral("Documental"),      QStringLiteral("Drama"),     QStringLiteral("Familia"),
        QStringLiteral("Fantasía"),        QStringLiteral("Historia"),  QStringLiteral("Misterio"),
        QStringLiteral("Música"),          QStringLiteral("Romance"),   QStringLiteral("Suspense"),
        QStringLiteral("Terror")};
}

QCoro::Task<QList<MediaItem>> ApiService::search(QString query, QString type, bool isKids) {
    if (query.trimmed().isEmpty())
        co_return QList<MediaItem>();
    QString path = u"/api/search?q="_qs + UriEncoding::component(query) + u"&page=1"_qs;
    if (!type.isEmpty())
        path += u"&type="_qs + type;
    if (isKids)
        path += u"&kids=true"_qs;
    auto sendTask = _send("GET", path, _getHeaders(), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return QList<MediaItem>();
    const auto body = JsonDecoder::decode(response.body);
    if (!body)
        co_return QList<MediaItem>();
    const auto results = listUnder(*body, "results");
    const auto items = results ? CatalogReader::readTitles(*results) : std::nullopt;
    if (!items)
        co_return QList<MediaItem>();
    co_return _groupSeriesAndAnime(*items);
}

QCoro::Task<QList<MediaItem>> ApiService::getContents(QString type, int limit, bool isKids,
                                                      QString genre, int page) {
    QString path = u"/api/contents?type="_qs + type + u"&limit="_qs + QString::number(limit) +
                   u"&page="_qs + QString::number(page);
    if (!genre.isEmpty())
        path += u"&genre="_qs + UriEncoding::component(genre);
    if (isKids)
        path += u"&kids=true"_qs;
    auto sendTask = _send("GET", path, _getHeaders(), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return QList<MediaItem>();
    const auto items = CatalogReader::readContents(response.body);
    if (!items)
        co_return QList<MediaItem>();
    if (type == u"series" || type == u"anime")
        co_return _groupSeriesAndAnime(*items);
    co_return *items;
}

QCoro::Task<QStringList> ApiService::getGenres() {
    auto sendTask = _send("GET", u"/api/genres"_qs, _getHeaders(), std::nullopt,
                          ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return builtInGenres();
    const auto body = JsonDecoder::decode(response.body);
    if (!body || !body->is_object())
        co_return builtInGenres();
    const auto genres = body->find("genres");
    if (genres == body->end() || !genres->is_array())
        co_return builtInGenres();
    QStringList names;
    for (const Json &genre : *genres) {
        if (!genre.is_string())
            co_return builtInGenres();
        names.append(QString::fromStdString(genre.get<std::string>()));
    }
    co_return names;
}

QCoro::Task<QList<MediaItem>> ApiService::_getTitleList(QString path) {
    auto sendTask = _send("GET", path, _getHeaders(), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return QList<MediaItem>();
    const auto body = JsonDecoder::decode(response.body);
    const auto items = body ? CatalogReader::readTitles(*body) : std::nullopt;
    co_return items.value_or(QList<MediaItem>());
}

QCoro::Task<QList<MediaItem>> ApiService::getTop10Items(bool isKids) {
    auto getTitleListTask = _getTitleList(isKids ? u"/api/top10?kids=true"_qs : u"/api/top10"_qs);
    co_return co_await getTitleListTask;
}

QCoro::Task<QList<MediaItem>> ApiService::getHeroItems(bool isKids) {
    auto getTitleListTask = _getTitleList(isKids ? u"/api/hero?kids=true"_qs : u"/api/hero"_qs);
    co_return co_await getTitleListTask;
}

QCoro::Task<std::optional<MediaItem>> ApiService::getDetail(QString id) {
    auto sendTask = _send("GET", u"/api/detail/"_qs + UriEncoding::pathSegment(id), _getHeaders(),
                          std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return std::nullopt;
    const auto body = JsonDecoder::decode(response.body);
    if (!body || !body->is_object())
        co_return std::nullopt;
    co_return CatalogReader::withResolvedImages(MediaItem::fromJson(*body));
}

QCoro::Task<QList<Season>> ApiService::getSeasons(MediaItem item) {
    if (!item.isSeriesLike())
        co_return QList<Season>();
    if (item.seasons && !item.seasons->isEmpty())
        co_return *item.seasons;

    auto sendTask =
        _send("GET", u"/api/detail/"_qs + UriEncoding::pathSegment(item.id) + u"/seasons"_qs,
              _getHeaders(), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (response.isOk()) {
        const auto body = JsonDecoder::decode(response.body);
        if (body && body->is_object()) {
            const auto list = body->find("seasons");
            if (list != body->end() && list->is_array()) {
                QList<Season> seasons;
                for (const Json &element : *list) {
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
    const QString wanted = item.title.trimmed().toLower();
    const QString wantedLower = item.title.toLower();
    QList<MediaItem> matches;
    for (const MediaItem &result : found) {
        if (!result.isSeriesLike())
            continue;
        const QString lower = result.title.toLower();
        if (lower.trimmed() == wanted || lower.contains(wantedLower) || wantedLower.contains(lower))
            matches.append(result);
    }
    if (matches.size() > 1) {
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
    only.season = item.temporada.value_or(u"T%1"_qs.arg(number));
    only.title = u"Temporada %1"_qs.arg(number);
    only.episodesTotal = item.episodesTotal;
    only.partes = item.partes;
    only.isCurrent = true;
    co_return QList<Season>{only};
}

QCoro::Task<QList<Episode>> ApiService::getEpisodes(QString id) {
    auto sendTask =
        _send("GET", u"/api/detail/"_qs + UriEncoding::pathSegment(id) + u"/episodes"_qs,
              _getHeaders(), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return QList<Episode>();
    const auto body = JsonDecoder::decode(response.body);
    const auto list = body ? listUnder(*body, "episodes") : std::nullopt;
    if (!list || !list->is_array())
        co_return QList<Episode>();
    for (const Json &element : *list) {
        if (!element.is_object())
            co_return QList<Episode>();
    }
    QList<Episode> episodes;
    int position = 0;
    for (const Json &element : *list) {
        Episode episode = Episode::fromJson(element, ++position);
        if (episode.rawUrl && episode.caption && !episode.caption->isEmpty())
            _captionCache.insert(episode.rawUrl->trimmed(), *episode.caption);
        episode.thumbnail = ApiConstants::resolveImageUrl(episode.thumbnail);
        episodes.append(std::move(episode));
    }
    co_return episodes;
}

QList<Episode> ApiService::buildEpisodesSync(const QStringList &partes, bool isSeries) const {
    QList<Episode> episodes;
    episodes.reserve(partes.size());
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString &address = partes[i];
        const QString cached = _captionCache.value(address.trimmed());
        Episode episode;
        episode.index = static_cast<int>(i);
        if (!cached.isEmpty()) {
            episode.title = cached;
            episode.caption = cached;
        } else {
            episode.title =
                (isSeries ? QStringLiteral("Episodio %1") : QStringLiteral("Parte %1")).arg(i + 1);
        }
        episode.thumbnail =
            ApiConstants::baseUrl() + u"/thumb?url="_qs +
            QString::fromLatin1(address.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
        episode.rawUrl = address;
        episodes.append(std::move(episode));
    }
    return episodes;
}

} // namespace zentu
