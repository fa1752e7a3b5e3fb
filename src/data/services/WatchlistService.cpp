/*
 * Keeps each profile's list of saved titles as JSON text in the preferences store and mirrors
 * changes to the service. An addition or removal reads the stored list, edits it and passes it to
 * _write, which saves it and then announces it; with an active profile the same change also goes
 * to the service in the background. trySyncWithServer works the other way, letting a non-empty
 * remote list replace the stored one. Lookups decode the stored text again.
 */
#include "WatchlistService.h"

#include "ApiService.h"
#include "BackgroundCall.h"
#include "PreferencesStore.h"
#include "ProfileService.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

std::optional<QString> activeId() {
    auto id = ProfileService::instance()->activeProfileId();
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}

QList<MediaItem> decodeStored(const QString &key) {
    const std::optional<QString> text = PreferencesStore::readText(key);
    if (!text || text->isEmpty())
        return {};
    // With exceptions turned off by the last argument, malformed text comes back as a discarded
    // value and is read as an empty list.
    const Json json = Json::parse(text->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_array())
        return {};
    QList<MediaItem> items;
    items.reserve(static_cast<qsizetype>(json.size()));
    for (const Json &element : json) {
        // A stray non-object would read as an empty title; the list is unreadable instead,
        // and the next change writes a sound one over it.
        if (!element.is_object())
            return {};
        items.append(MediaItem::fromJson(element));
    }
    return items;
}

QString encode(const QList<MediaItem> &items) {
    Json json = Json::array();
    for (const MediaItem &item : items)
        json.push_back(item.toJson());
    // The replace handler turns invalid UTF-8 into the replacement character; the default handler
    // would throw from dump.
    return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

WatchlistService *WatchlistService::_instance = nullptr;

WatchlistService::WatchlistService()
    : _api(ApiService::instance()) {}

WatchlistService *WatchlistService::instance() {
    if (_instance == nullptr)
        _instance = new WatchlistService();
    return _instance;
}

// An absent profileId means the active profile, but a present, empty one means the unsuffixed key.
// With id "7" the key is kStorageKey followed by "_7".
QString WatchlistService::_getKey(const std::optional<QString> &profileId) {
    const std::optional<QString> id =
        profileId ? profileId : ProfileService::instance()->activeProfileId();
    QString base = QString::fromLatin1(kStorageKey);
    if (!id || id->isEmpty())
        return base;
    return base + u'_' + *id;
}

QList<MediaItem> WatchlistService::getWatchlist(const std::optional<QString> &profileId) const {
    return decodeStored(_getKey(profileId));
}

bool WatchlistService::isInWatchlist(const QString &id) const {
    if (id.isEmpty())
        return false;
    const QList<MediaItem> items = getWatchlist();
    return std::any_of(items.cbegin(), items.cend(),
                       [&id](const MediaItem &item) { return item.id == id; });
}

void WatchlistService::addToWatchlist(const MediaItem &item) {
    const std::optional<QString> profileId = activeId();
    const QString key = _getKey(profileId.value_or(QString()));
    QList<MediaItem> items = decodeStored(key);
    // Removing first keeps one entry per id and moves a title added again to the front: adding B
    // to [A, B, C] gives [B, A, C].
    items.removeIf([&item](const MediaItem &entry) { return entry.id == item.id; });
    items.prepend(item);
    _write(key, items);
    if (profileId)
        BackgroundCall::start(_api->addToProfileWatchlist(*profileId, item));
}

void WatchlistService::removeFromWatchlist(const QString &id) {
    const std::optional<QString> profileId = activeId();
    const QString key = _getKey(profileId.value_or(QString()));
    QList<MediaItem> items = decodeStored(key);
    items.removeIf([&id](const MediaItem &entry) { return entry.id == id; });
    // Written and announced even when no entry matched.
    _write(key, items);
    if (profileId)
        BackgroundCall::start(_api->removeFromProfileWatchlist(*profileId, id));
}

bool WatchlistService::toggleWatchlist(const MediaItem &item) {
    if (isInWatchlist(item.id)) {
        removeFromWatchlist(item.id);
        return false;
    }
    addToWatchlist(item);
    return true;
}

QCoro::Task<QList<MediaItem>> WatchlistService::syncWithServer() {
    auto sync = trySyncWithServer();
    co_return (co_await sync).value;
}

QCoro::Task<ApiResult<QList<MediaItem>>> WatchlistService::trySyncWithServer() {
    using Result = ApiResult<QList<MediaItem>>;
    const std::optional<QString> profileId = activeId();
    if (!profileId)
        co_return Result::answered(getWatchlist());
    // The object may be gone when the request completes, so self is tested before any member is
    // used.
    QPointer<WatchlistService> self(this);
    auto getProfileWatchlistTask = _api->tryGetProfileWatchlist(*profileId);
    Result remote = co_await getProfileWatchlistTask;
    if (!self)
        co_return remote;
    // Nothing usable from the service (empty, or no answer): the local list stays.
    if (remote.value.isEmpty())
        co_return Result{decodeStored(_getKey(*profileId)), remote.failed};
    // Replaces the list, with no merging: local [A, B] and remote [C] leave [C]. The id was taken
    // before the wait, so a profile switch meanwhile cannot put this list under another key.
    _write(_getKey(*profileId), remote.value);
    co_return remote;
}

void WatchlistService::_write(const QString &key, const QList<MediaItem> &items) {
    // Must come before the signal, so that a listener reading the list again finds the new one.
    PreferencesStore::writeText(key, encode(items));
    emit watchlistChanged();
}

} // namespace zentu
