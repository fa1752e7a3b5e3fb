/*
 * Keeps a playback history list per profile as JSON text in the preferences store and mirrors
 * changes to the service when a profile is active. Reads decode the stored text on each call;
 * changes decode it, edit the list and write it back through _write, which also emits
 * historyChanged. Service calls are started in the background after the local change, which does
 * not wait for their outcome. Synchronising goes the other way: a non-empty list from the service
 * replaces the local one.
 */
#include "WatchHistoryService.h"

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

// The active profile's identifier when there is a non-empty one: only then does anything
// go to the service.
std::optional<QString> activeId() {
    auto id = ProfileService::instance()->activeProfileId();
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}

// Any flaw (bad JSON, a non-object element, an entry with a non-numeric position) makes the
// whole stored list unreadable; the next save starts afresh over it.
QList<WatchHistoryItem> decode(const QString &text) {
    // With exceptions turned off, broken text yields a discarded value, which the next test
    // catches.
    const Json json = Json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_array())
        return {};
    QList<WatchHistoryItem> entries;
    entries.reserve(static_cast<qsizetype>(json.size()));
    for (const Json &element : json) {
        auto entry = WatchHistoryItem::fromJson(element);
        if (!entry)
            return {};
        entries.append(std::move(*entry));
    }
    return entries;
}

// A missing key and an empty text both mean no history yet, so neither reaches the parser.
QList<WatchHistoryItem> decodeStored(const QString &key) {
    const std::optional<QString> text = PreferencesStore::readText(key);
    if (!text || text->isEmpty())
        return {};
    return decode(*text);
}

QString encode(const QList<WatchHistoryItem> &entries) {
    Json json = Json::array();
    for (const WatchHistoryItem &entry : entries)
        json.push_back(entry.toJson());
    // Compact output; the replace handler substitutes invalid UTF-8, where the default handler
    // would throw and the list would not be saved.
    return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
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
    // No value means the active profile, while an empty id means the base key without a profile.
    // Callers that have already read the active id therefore pass value_or(QString()): passing on
    // an absent value would look the profile up a second time. An id "p1" gives the base key
    // followed by "_p1".
    const std::optional<QString> id =
        profileId ? profileId : ProfileService::instance()->activeProfileId();
    QString base = QString::fromLatin1(kStorageKey);
    if (!id || id->isEmpty())
        return base;
    return base + u'_' + *id;
}

bool WatchHistoryService::isFinished(qint64 positionMillis, qint64 durationMillis) {
    // An unknown duration never counts as finished, and this also keeps the division below from
    // dividing by zero.
    if (durationMillis <= 0)
        return false;
    // Either test is enough: little time left, or a large share played. The casts matter, since
    // integer division would give 0 until the very end.
    return positionMillis >= durationMillis - kFinishedTailMillis ||
           static_cast<double>(positionMillis) / static_cast<double>(durationMillis) >=
               kFinishedShare;
}

QList<WatchHistoryItem> WatchHistoryService::getAll(const std::optional<QString> &profileId) const {
    return decodeStored(_getKey(profileId));
}

std::optional<WatchHistoryItem> WatchHistoryService::getProgress(const QString &rawUrl,
                                                                 const QString &mediaId) const {
    // Two passes over one snapshot: the exact part address wins wherever it stands in the list,
    // and only then does another part of the same title count.
    const QList<WatchHistoryItem> entries = getAll();
    for (const WatchHistoryItem &entry : entries) {
        if (entry.rawUrl == rawUrl)
            return entry;
    }
    // Entries may be stored without a mediaId, so an empty one would match an unrelated title.
    if (!mediaId.isEmpty()) {
        for (const WatchHistoryItem &entry : entries) {
            if (entry.mediaId == mediaId)
                return entry;
        }
    }
    return std::nullopt;
}

void WatchHistoryService::saveProgress(const PlaybackProgress &progress) {
    // Without an address there is nothing to find the entry by, and without a duration no progress
    // can be worked out; older entries stay untouched.
    if (progress.rawUrl.isEmpty() || progress.durationMillis <= 0)
        return;
    // Taken once: a profile switch halfway must not split the change over two lists.
    const std::optional<QString> profileId = activeId();
    const QString key = _getKey(profileId.value_or(QString()));
    QList<WatchHistoryItem> entries = decodeStored(key);
    const bool finished = isFinished(progress.positionMillis, progress.durationMillis);

    // One entry per title: the part or episode played last replaces the others.
    entries.removeIf([&progress](const WatchHistoryItem &entry) {
        // The empty check keeps titles without a mediaId from replacing one another; those are
        // matched by address alone.
        return entry.rawUrl == progress.rawUrl ||
               (!entry.mediaId.isEmpty() && entry.mediaId == progress.mediaId);
    });

    std::optional<WatchHistoryItem> created;
    // A position exactly at the minimum is still barely started. Such a save leaves both created
    // and finished unset, so no branch at the end calls the service.
    if (!finished && progress.positionMillis > kMinPositionMillis) {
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
        entry.updatedAt = QDateTime::currentDateTime();
        // New entries go to the front, so the cut below drops from the tail, where the entries
        // saved longest ago end up.
        entries.prepend(entry);
        created = std::move(entry);
    }
    if (entries.size() > kMaxEntries)
        entries.resize(kMaxEntries);
    _write(key, entries);

    if (!profileId)
        return;
    if (created) {
        BackgroundCall::start(_api->saveProfileHistory(*profileId, *created));
    } else if (finished) {
        // The title is removed by its mediaId, with the part address standing in when there is
        // none.
        const QString serviceKey = progress.mediaId.isEmpty() ? progress.rawUrl : progress.mediaId;
        BackgroundCall::start(_api->removeFromProfileHistory(*profileId, serviceKey));
    }
    // A barely started save changes nothing on the service, although it dropped the
    // title's older local entry above.
}

void WatchHistoryService::removeItem(const QString &rawUrl) {
    const std::optional<QString> profileId = activeId();
    const QString key = _getKey(profileId.value_or(QString()));
    QList<WatchHistoryItem> entries = decodeStored(key);
    entries.removeIf([&rawUrl](const WatchHistoryItem &entry) { return entry.rawUrl == rawUrl; });
    _write(key, entries);
    if (profileId)
        BackgroundCall::start(_api->removeFromProfileHistory(*profileId, rawUrl));
}

void WatchHistoryService::clearAll() {
    // Read once, so that the local list and the service's list cleared belong to the same profile.
    const std::optional<QString> profileId = activeId();
    PreferencesStore::remove(_getKey(profileId.value_or(QString())));
    // Removing the key bypasses _write, so the signal has to be emitted here.
    emit historyChanged();
    if (profileId)
        BackgroundCall::start(_api->clearProfileHistory(*profileId));
}

QList<WatchHistoryItem> WatchHistoryService::getContinueWatching() const {
    QList<WatchHistoryItem> entries = getAll();
    // The stored order cannot be relied on, because a synchronised list is kept in the order it
    // arrived. The stable sort leaves entries with equal times in their stored order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WatchHistoryItem &a, const WatchHistoryItem &b) {
                         return a.updatedAt > b.updatedAt;
                     });
    // Filters just the returned copy; the entries left out remain in the stored history.
    entries.removeIf([](const WatchHistoryItem &entry) {
        return entry.positionMillis <= kMinPositionMillis || entry.progress() >= kResumableProgress;
    });
    return entries;
}

// Returns the list alone; a caller that must know whether the service failed needs
// trySyncWithServer.
QCoro::Task<QList<WatchHistoryItem>> WatchHistoryService::syncWithServer() {
    auto sync = trySyncWithServer();
    co_return (co_await sync).value;
}

QCoro::Task<ApiResult<QList<WatchHistoryItem>>> WatchHistoryService::trySyncWithServer() {
    using Result = ApiResult<QList<WatchHistoryItem>>;
    const std::optional<QString> profileId = activeId();
    // With no active profile the service is not asked, and the local list counts as a proper
    // answer.
    if (!profileId)
        co_return Result::answered(getAll());
    // The service object may be destroyed while the call is pending, so the pointer is checked
    // before anything else is used. The profile id was copied beforehand, so a profile switch
    // during the wait still stores the answer under the profile it was requested for.
    QPointer<WatchHistoryService> self(this);
    auto getProfileHistoryTask = _api->tryGetProfileHistory(*profileId);
    Result remote = co_await getProfileHistoryTask;
    if (!self)
        co_return remote;
    // Nothing usable from the service (empty, or no answer): the local list stays.
    if (remote.value.isEmpty())
        co_return Result{decodeStored(_getKey(*profileId)), remote.failed};
    // The service's copy wins as it is: no merge and no cap (the next save cuts it to 30).
    _write(_getKey(*profileId), remote.value);
    co_return remote;
}

// The text is handed to the store before the signal, so that a listener reading the history in
// response finds the new list. The signal is emitted even when the list is unchanged.
void WatchHistoryService::_write(const QString &key, const QList<WatchHistoryItem> &entries) {
    PreferencesStore::writeText(key, encode(entries));
    emit historyChanged();
}

} // namespace zentu
