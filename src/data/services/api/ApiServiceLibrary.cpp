// Per-profile history and watchlist as the service keeps them. The local copies and the
// rules for mirroring live in WatchHistoryService and WatchlistService.
#include "ApiService.h"

#include "ApiConstants.h"
#include "JsonDecoder.h"
#include "UriEncoding.h"

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

QByteArray encode(const Json &body) {
    return QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The list under key of an object body, when it is a list of objects.
const Json *objectList(const std::optional<Json> &body, const char *key) {
    if (!body || !body->is_object())
        return nullptr;
    const auto it = body->find(key);
    if (it == body->end() || !it->is_array())
        return nullptr;
    for (const Json &element : *it) {
        if (!element.is_object())
            return nullptr;
    }
    return &*it;
}

} // namespace

QCoro::Task<bool> ApiService::_sendForStatus(QByteArray method, QString path,
                                             std::optional<QByteArray> jsonBody) {
    auto tokenTask = _token();
    const auto token = co_await tokenTask;
    if (!token)
        co_return false;
    // Read before the body is moved: argument evaluation order is unspecified.
    const bool hasBody = jsonBody.has_value();
    auto sendTask = _send(method, path, _headersFor(hasBody, token), std::move(jsonBody),
                          ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    co_return response.isOk();
}

QCoro::Task<QList<WatchHistoryItem>> ApiService::getProfileHistory(QString profileId) {
    if (profileId.isEmpty())
        co_return QList<WatchHistoryItem>();
    auto tokenTask = _token();
    const auto token = co_await tokenTask;
    if (!token)
        co_return QList<WatchHistoryItem>();
    auto sendTask = _send("GET", ApiConstants::profileHistoryEndpoint(profileId),
                          _headersFor(false, token), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return QList<WatchHistoryItem>();
    const auto body = JsonDecoder::decodeLenient(response.body);
    const Json *list = objectList(body, "history");
    if (list == nullptr)
        co_return QList<WatchHistoryItem>();
    QList<WatchHistoryItem> items;
    for (const Json &element : *list) {
        auto item = WatchHistoryItem::fromJson(element);
        if (!item)
            co_return QList<WatchHistoryItem>();
        items.append(std::move(*item));
    }
    co_return items;
}

QCoro::Task<bool> ApiService::saveProfileHistory(QString profileId, WatchHistoryItem item) {
    if (profileId.isEmpty())
        co_return false;
    auto sendForStatusTask = _sendForStatus("POST", ApiConstants::profileHistoryEndpoint(profileId),
                                            encode(item.toJson()));
    co_return co_await sendForStatusTask;
}

QCoro::Task<bool> ApiService::removeFromProfileHistory(QString profileId, QString key) {
    if (profileId.isEmpty() || key.isEmpty())
        co_return false;
    // Keys are often whole stream addresses; as one encoded segment they stay one key.
    auto sendForStatusTask = _sendForStatus("DELETE",
                                            ApiConstants::profileHistoryEndpoint(profileId) + u'/' +
                                                UriEncoding::pathSegment(key),
                                            std::nullopt);
    co_return co_await sendForStatusTask;
}

QCoro::Task<bool> ApiService::clearProfileHistory(QString profileId) {
    if (profileId.isEmpty())
        co_return false;
    auto sendForStatusTask =
        _sendForStatus("DELETE", ApiConstants::profileHistoryEndpoint(profileId), std::nullopt);
    co_return co_await sendForStatusTask;
}

QCoro::Task<QList<MediaItem>> ApiService::getProfileWatchlist(QString profileId) {
    if (profileId.isEmpty())
        co_return QList<MediaItem>();
    auto tokenTask = _token();
    const auto token = co_await tokenTask;
    if (!token)
        co_return QList<MediaItem>();
    auto sendTask = _send("GET", ApiConstants::profileWatchlistEndpoint(profileId),
                          _headersFor(false, token), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return QList<MediaItem>();
    const auto body = JsonDecoder::decodeLenient(response.body);
    const Json *list = objectList(body, "watchlist");
    if (list == nullptr)
        co_return QList<MediaItem>();
    QList<MediaItem> items;
    // Image addresses stay as stored: these records round-trip through local storage.
    for (const Json &element : *list)
        items.append(MediaItem::fromJson(element));
    co_return items;
}

QCoro::Task<bool> ApiService::addToProfileWatchlist(QString profileId, MediaItem item) {
    if (profileId.isEmpty())
        co_return false;
    auto sendForStatusTask = _sendForStatus(
        "POST", ApiConstants::profileWatchlistEndpoint(profileId), encode(item.toJson()));
    co_return co_await sendForStatusTask;
}

QCoro::Task<bool> ApiService::removeFromProfileWatchlist(QString profileId, QString id) {
    if (profileId.isEmpty() || id.isEmpty())
        co_return false;
    auto sendForStatusTask = _sendForStatus("DELETE",
                                            ApiConstants::profileWatchlistEndpoint(profileId) +
                                                u'/' + UriEncoding::pathSegment(id),
                                            std::nullopt);
    co_return co_await sendForStatusTask;
}

} // namespace zentu
