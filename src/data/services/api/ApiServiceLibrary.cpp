// Per-profile history and watchlist as the service keeps them. The local copies and the
// rules for mirroring live in WatchHistoryService and WatchlistService.
#include "ApiService.h"

#include "ApiConstants.h"
#include "ApiReading.h"
#include "JsonDecoder.h"
#include "UriEncoding.h"

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

// Compact JSON, with no indentation. The replace handler turns invalid UTF-8 into the replacement
// character; with the default handler dump would throw on such text.
QByteArray encode(const Json &body) {
    return QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

// The common path of the four writes and deletes of history and the watchlist. Without a token
// nothing is sent. A missing token, an unanswered request and a refusal all come back as false,
// and the answer's body is not read, so callers cannot learn the reason.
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

// An empty profile id is answered with an empty list and no request, so it does not count as a
// failure.
QCoro::Task<ApiResult<QList<WatchHistoryItem>>>
ApiService::tryGetProfileHistory(QString profileId) {
    if (profileId.isEmpty())
        co_return ApiResult<QList<WatchHistoryItem>>::answered({});
    auto request =
        _getJson(ApiConstants::profileHistoryEndpoint(profileId), Access::Token, Decoding::Lenient);
    const auto answer = co_await request;
    co_return ApiReading::readAnswer<QList<WatchHistoryItem>>(
        answer, [](const Json &body) -> std::optional<QList<WatchHistoryItem>> {
            // An object without "history" is a failure, not an empty history, so the caller does
            // not mistake an unexpected answer for a profile that has watched nothing.
            const Json *list =
                ApiReading::objectListUnder(body, "history", ApiReading::MissingKey::IsFailure);
            if (list == nullptr)
                return std::nullopt;
            return ApiReading::readEach<WatchHistoryItem>(*list, &WatchHistoryItem::fromJson);
        });
}

// A failed request cannot be told from an empty history here; code that would overwrite or delete
// local entries on the result needs tryGetProfileHistory.
QCoro::Task<QList<WatchHistoryItem>> ApiService::getProfileHistory(QString profileId) {
    auto request = tryGetProfileHistory(std::move(profileId));
    co_return (co_await request).value;
}

// Posts a single item to the same address the history is read from. False also covers an empty
// profile id, for which nothing is sent.
QCoro::Task<bool> ApiService::saveProfileHistory(QString profileId, WatchHistoryItem item) {
    if (profileId.isEmpty())
        co_return false;
    auto sendForStatusTask = _sendForStatus("POST", ApiConstants::profileHistoryEndpoint(profileId),
                                            encode(item.toJson()));
    co_return co_await sendForStatusTask;
}

QCoro::Task<bool> ApiService::removeFromProfileHistory(QString profileId, QString key) {
    // The key must not be empty: the path would then end right after the slash and name no entry,
    // next to the address clearProfileHistory uses to delete the whole history.
    if (profileId.isEmpty() || key.isEmpty())
        co_return false;
    // Keys are often whole stream addresses; as one encoded segment they stay one key.
    auto sendForStatusTask = _sendForStatus("DELETE",
                                            ApiConstants::profileHistoryEndpoint(profileId) + u'/' +
                                                UriEncoding::pathSegment(key),
                                            std::nullopt);
    co_return co_await sendForStatusTask;
}

// Differs from removing one entry only in the path: DELETE goes to the collection itself, with no
// key after it.
QCoro::Task<bool> ApiService::clearProfileHistory(QString profileId) {
    if (profileId.isEmpty())
        co_return false;
    auto sendForStatusTask =
        _sendForStatus("DELETE", ApiConstants::profileHistoryEndpoint(profileId), std::nullopt);
    co_return co_await sendForStatusTask;
}

// Follows the same rules as tryGetProfileHistory: an empty id gives an empty success, and a
// missing "watchlist" key is a failure.
QCoro::Task<ApiResult<QList<MediaItem>>> ApiService::tryGetProfileWatchlist(QString profileId) {
    if (profileId.isEmpty())
        co_return ApiResult<QList<MediaItem>>::answered({});
    auto request = _getJson(ApiConstants::profileWatchlistEndpoint(profileId), Access::Token,
                            Decoding::Lenient);
    const auto answer = co_await request;
    co_return ApiReading::readAnswer<QList<MediaItem>>(
        answer, [](const Json &body) -> std::optional<QList<MediaItem>> {
            const Json *list =
                ApiReading::objectListUnder(body, "watchlist", ApiReading::MissingKey::IsFailure);
            if (list == nullptr)
                return std::nullopt;
            // Image addresses stay as stored: these records round-trip through local storage.
            return ApiReading::readEach<MediaItem>(*list, &MediaItem::fromJson);
        });
}

QCoro::Task<QList<MediaItem>> ApiService::getProfileWatchlist(QString profileId) {
    auto request = tryGetProfileWatchlist(std::move(profileId));
    co_return (co_await request).value;
}

// Sends the whole item as JSON, not just its id, so the service can return a full record when the
// watchlist is read back.
QCoro::Task<bool> ApiService::addToProfileWatchlist(QString profileId, MediaItem item) {
    if (profileId.isEmpty())
        co_return false;
    auto sendForStatusTask = _sendForStatus(
        "POST", ApiConstants::profileWatchlistEndpoint(profileId), encode(item.toJson()));
    co_return co_await sendForStatusTask;
}

QCoro::Task<bool> ApiService::removeFromProfileWatchlist(QString profileId, QString id) {
    // As with history keys, an empty id would leave a path that names no entry, so it is refused
    // before a request is made.
    if (profileId.isEmpty() || id.isEmpty())
        co_return false;
    auto sendForStatusTask = _sendForStatus("DELETE",
                                            ApiConstants::profileWatchlistEndpoint(profileId) +
                                                u'/' + UriEncoding::pathSegment(id),
                                            std::nullopt);
    co_return co_await sendForStatusTask;
}

} // namespace zentu
