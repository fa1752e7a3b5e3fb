/*
 * Keeps where playback stopped in one local list per profile and passes changes on to the service.
 * Local edits go through the shared store(), then emit historyChanged, and start a service call
 * only when the store gives back a profile id; that call is not awaited. Reads go through getAll,
 * on which getProgress and getContinueWatching build. Adoption and synchronisation do wait for the
 * service, and hold a QPointer because the object may be gone by the time it answers.
 */
#include "WatchHistoryService.h"

#include "ApiService.h"
#include "BackgroundCall.h"
#include "ProfileListStore.h"

#include <QPointer>

#include <algorithm>

namespace zentu {

namespace {

const ProfileListStore<WatchHistoryItem> &store() {
    // Built on the first call and shared by the methods below, so reads and writes use the same
    // key prefix and parser.
    static const ProfileListStore<WatchHistoryItem> lists(WatchHistoryService::kStorageKey,
                                                          &WatchHistoryItem::fromJson);
    return lists;
}

WatchHistoryItem entryFor(const PlaybackProgress &progress) {
    WatchHistoryItem entry;
    entry.mediaId = progress.mediaId;
    entry.title = progress.title;
    entry.type = progress.type;
    entry.imageUrl = progress.imageUrl;
    entry.bannerUrl = progress.bannerUrl;
    entry.episodeTitle = progress.episodeTitle;
    entry.rawUrl = progress.rawUrl;
    entry.positionMillis = progress.positionMillis;
    entry.durationMillis = progress.durationMillis;
    entry.genres = progress.genres;
    // The time of saving; getContinueWatching and the merge in adoptProfilelessEntries order
    // entries by it.
    entry.updatedAt = QDateTime::currentDateTime();
    return entry;
}

} // namespace

WatchHistoryService *WatchHistoryService::_instance = nullptr;

WatchHistoryService::WatchHistoryService()
    : _api(ApiService::instance()) {}

WatchHistoryService *WatchHistoryService::instance() {
    if (_instance == nullptr)
        _instance = new WatchHistoryService();
    return _instance;
}

QString WatchHistoryService::_getKey(const std::optional<QString> &profileId) {
    return store().key(profileId);
}

bool WatchHistoryService::isFinished(qint64 positionMillis, qint64 durationMillis) {
    // An unknown length never counts as finished, and the division below is kept from a zero
    // divisor.
    if (durationMillis <= 0)
        return false;
    // Whichever limit is reached first decides; they meet at 375 s, where 4 % is 15 s. A 100 s
    // clip is finished from 85 s by the tail, a 2400 s episode from 2304 s by the share.
    return positionMillis >= durationMillis - kFinishedTailMillis ||
           static_cast<double>(positionMillis) / static_cast<double>(durationMillis) >=
               kFinishedShare;
}

QList<WatchHistoryItem> WatchHistoryService::getAll(const std::optional<QString> &profileId) const {
    return store().read(_getKey(profileId));
}

std::optional<WatchHistoryItem> WatchHistoryService::getProgress(const QString &rawUrl,
                                                                 const QString &mediaId) const {
    const QList<WatchHistoryItem> entries = getAll();
    // The whole list is searched for the exact address before the title is tried, so a title match
    // nearer the front cannot hide it. A title match may carry another episode's address and
    // position.
    for (const WatchHistoryItem &entry : entries) {
        if (entry.rawUrl == rawUrl)
            return entry;
    }
    if (!mediaId.isEmpty()) {
        for (const WatchHistoryItem &entry : entries) {
            if (entry.mediaId == mediaId)
                return entry;
        }
    }
    return std::nullopt;
}

void WatchHistoryService::saveProgress(const PlaybackProgress &progress) {
    if (progress.rawUrl.isEmpty() || progress.durationMillis <= 0)
        return;
    const bool finished = isFinished(progress.positionMillis, progress.durationMillis);
    // Filled inside the lambda so that the service gets the very entry stored, with the same
    // updatedAt.
    std::optional<WatchHistoryItem> created;
    const std::optional<QString> profileId = store().update([&](QList<WatchHistoryItem> &entries) {
        // One entry per title: the part or episode played last replaces the others.
        entries.removeIf([&progress](const WatchHistoryItem &entry) {
            // Without the empty check, entries lacking an id would all match a report lacking one
            // and be wiped.
            return entry.rawUrl == progress.rawUrl ||
                   (!entry.mediaId.isEmpty() && entry.mediaId == progress.mediaId);
        });
        // For a title of 1000 s, 2000 ms is still too early, 2001 ms is kept, and 960 s is
        // finished and leaves no entry.
        if (!finished && progress.positionMillis > kMinPositionMillis) {
            created = entryFor(progress);
            entries.prepend(*created);
        }
        // The newest entry is in front, so the cut falls on the old end.
        if (entries.size() > kMaxEntries)
            entries.resize(kMaxEntries);
    });
    emit historyChanged();

    if (!profileId)
        return;
    if (created) {
        BackgroundCall::start(_api->saveProfileHistory(*profileId, *created));
    } else if (finished) {
        // The id is preferred because the local removal above also covers the title's other
        // episodes; the address stands in when there is no id.
        const QString serviceKey = progress.mediaId.isEmpty() ? progress.rawUrl : progress.mediaId;
        BackgroundCall::start(_api->removeFromProfileHistory(*profileId, serviceKey));
    }
    // A barely started save changes nothing on the service, although it dropped the
    // title's older local entry above.
}

void WatchHistoryService::removeItem(const QString &rawUrl) {
    const std::optional<QString> profileId =
        store().update([&rawUrl](QList<WatchHistoryItem> &entries) {
            // Matches the address alone, so unlike saveProgress it leaves an entry for another
            // episode of the title in place.
            entries.removeIf(
                [&rawUrl](const WatchHistoryItem &entry) { return entry.rawUrl == rawUrl; });
        });
    emit historyChanged();
    if (profileId)
        BackgroundCall::start(_api->removeFromProfileHistory(*profileId, rawUrl));
}

void WatchHistoryService::clearAll() {
    const std::optional<QString> profileId = store().removeActive();
    emit historyChanged();
    if (profileId)
        BackgroundCall::start(_api->clearProfileHistory(*profileId));
}

QList<WatchHistoryItem> WatchHistoryService::getContinueWatching() const {
    QList<WatchHistoryItem> entries = getAll();
    // Sorted afresh because a list taken from the service is stored in the order it came; entries
    // with equal times keep their stored order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WatchHistoryItem &a, const WatchHistoryItem &b) {
                         return a.updatedAt > b.updatedAt;
                     });
    entries.removeIf([](const WatchHistoryItem &entry) {
        // Stricter than saveProgress near the end: a long title at 95.5 % is stored, being under
        // the 96 % limit, but not offered here.
        return entry.positionMillis <= kMinPositionMillis || entry.progress() >= kResumableProgress;
    });
    return entries;
}

QCoro::Task<bool> WatchHistoryService::adoptProfilelessEntries(QString profileId) {
    QPointer<WatchHistoryService> self(this);
    const QList<WatchHistoryItem> adopted = store().adoptProfileless(
        profileId,
        [](const WatchHistoryItem &kept, const WatchHistoryItem &loose) {
            return kept.rawUrl == loose.rawUrl ||
                   (!kept.mediaId.isEmpty() && kept.mediaId == loose.mediaId);
        },
        [](QList<WatchHistoryItem> &entries) {
            // Sorting has to come before the cut, or a recent entry standing late in the merged
            // list could be dropped in favour of an older one.
            std::stable_sort(entries.begin(), entries.end(),
                             [](const WatchHistoryItem &a, const WatchHistoryItem &b) {
                                 return a.updatedAt > b.updatedAt;
                             });
            if (entries.size() > kMaxEntries)
                entries.resize(kMaxEntries);
        });
    if (!adopted.isEmpty())
        emit historyChanged();
    bool sent = true;
    // Oldest first, so that the service, which keeps the newest in front, ends in the
    // same order as this device.
    const QList<WatchHistoryItem> oldestFirst(adopted.crbegin(), adopted.crend());
    for (const WatchHistoryItem &entry : oldestFirst) {
        auto save = _api->saveProfileHistory(profileId, entry);
        // The await stands before && so that a failed save does not stop the remaining entries
        // from being sent.
        sent = co_await save && sent;
    }
    // A single failure keeps the profileless list for another attempt.
    if (self && sent)
        store().removeProfileless();
    co_return sent;
}

QCoro::Task<QList<WatchHistoryItem>> WatchHistoryService::syncWithServer() {
    auto sync = trySyncWithServer();
    co_return (co_await sync).value;
}

QCoro::Task<ApiResult<QList<WatchHistoryItem>>> WatchHistoryService::trySyncWithServer() {
    // The service's copy wins as it is (the next save cuts it to 30).
    QPointer<WatchHistoryService> self(this);
    // The lambdas hold copies of the pointers instead of this, since the task may still be running
    // after the object is gone.
    return store().syncWithServer(
        [api = _api](const QString &profileId) { return api->tryGetProfileHistory(profileId); },
        [self] {
            if (self)
                emit self->historyChanged();
        });
}

} // namespace zentu
