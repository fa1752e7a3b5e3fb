/*
 * Keeps each profile's saved titles in a local list and passes additions and removals on to the
 * service. An edit rewrites the list through the shared store(), emits watchlistChanged, and
 * starts a service call without awaiting it if the store gives back a profile id. toggleWatchlist
 * only chooses between the two edits, so it signals once, through the one it picks. Adoption and
 * synchronisation wait for the service and guard against the object vanishing meanwhile.
 */
#include "WatchlistService.h"

#include "ApiService.h"
#include "BackgroundCall.h"
#include "ProfileListStore.h"

#include <QPointer>

#include <algorithm>

namespace zentu {

namespace {

// A stray non-object would read as an empty title; the list is unreadable instead, and the
// next change writes a sound one over it.
std::optional<MediaItem> readEntry(const nlohmann::ordered_json &element) {
    if (!element.is_object())
        return std::nullopt;
    return MediaItem::fromJson(element);
}

const ProfileListStore<MediaItem> &store() {
    // Takes readEntry rather than MediaItem::fromJson directly, so that the object check applies
    // to stored elements.
    static const ProfileListStore<MediaItem> lists(WatchlistService::kStorageKey, &readEntry);
    return lists;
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

QString WatchlistService::_getKey(const std::optional<QString> &profileId) {
    return store().key(profileId);
}

QList<MediaItem> WatchlistService::getWatchlist(const std::optional<QString> &profileId) const {
    return store().read(_getKey(profileId));
}

bool WatchlistService::isInWatchlist(const QString &id) const {
    // An entry stored with an empty id would otherwise match.
    if (id.isEmpty())
        return false;
    const QList<MediaItem> items = getWatchlist();
    return std::any_of(items.cbegin(), items.cend(),
                       [&id](const MediaItem &item) { return item.id == id; });
}

void WatchlistService::addToWatchlist(const MediaItem &item) {
    const std::optional<QString> profileId = store().update([&item](QList<MediaItem> &items) {
        // Removing first keeps ids unique and moves a title saved again to the front: adding C to
        // A, B, C gives C, A, B. The list has no size limit here.
        items.removeIf([&item](const MediaItem &entry) { return entry.id == item.id; });
        items.prepend(item);
    });
    emit watchlistChanged();
    if (profileId)
        BackgroundCall::start(_api->addToProfileWatchlist(*profileId, item));
}

void WatchlistService::removeFromWatchlist(const QString &id) {
    const std::optional<QString> profileId = store().update([&id](QList<MediaItem> &items) {
        items.removeIf([&id](const MediaItem &entry) { return entry.id == id; });
    });
    // Emitted even when no entry had that id.
    emit watchlistChanged();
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

QCoro::Task<bool> WatchlistService::adoptProfilelessEntries(QString profileId) {
    QPointer<WatchlistService> self(this);
    // Only the id decides what counts as a duplicate. The last callback does nothing because,
    // unlike the watch history, the merged list needs neither sorting nor cutting.
    const QList<MediaItem> adopted = store().adoptProfileless(
        profileId,
        [](const MediaItem &kept, const MediaItem &loose) { return kept.id == loose.id; },
        [](QList<MediaItem> &) {});
    if (!adopted.isEmpty())
        emit watchlistChanged();
    bool sent = true;
    // The service puts each added title in front: the last of the list goes first.
    const QList<MediaItem> oldestFirst(adopted.crbegin(), adopted.crend());
    // With A, B adopted, B is sent first and A second, so the service ends with A in front of B.
    for (const MediaItem &item : oldestFirst) {
        auto add = _api->addToProfileWatchlist(profileId, item);
        // Awaited before && so that later titles are still sent after a failure.
        sent = co_await add && sent;
    }
    // The object may have gone during the waits; one failed title keeps the whole profileless
    // list.
    if (self && sent)
        store().removeProfileless();
    co_return sent;
}

QCoro::Task<QList<MediaItem>> WatchlistService::syncWithServer() {
    auto sync = trySyncWithServer();
    co_return (co_await sync).value;
}

QCoro::Task<ApiResult<QList<MediaItem>>> WatchlistService::trySyncWithServer() {
    QPointer<WatchlistService> self(this);
    // The callbacks capture pointer copies, not this, because they may run after the object is
    // gone.
    return store().syncWithServer(
        [api = _api](const QString &profileId) { return api->tryGetProfileWatchlist(profileId); },
        [self] {
            if (self)
                emit self->watchlistChanged();
        });
}

} // namespace zentu
