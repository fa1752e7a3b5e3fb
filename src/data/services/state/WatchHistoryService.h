#pragma once

#include "ApiResult.h"
#include "PlaybackProgress.h"
#include "WatchHistoryItem.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace zentu {

class ApiService;

// Where playback of each title stopped, per viewer profile: one entry per title, newest
// first, at most 30. The list lives in the preferences under "zentu_watch_history_v1_<id>"
// (the bare key without a profile); every change is written there first and then mirrored
// to the service without waiting, and a synchronisation takes the service's copy whenever
// it has one.
//
// The local operations are plain calls: the store answers at once, and doing the whole
// read-change-write without a suspension point means two saves can no longer interleave
// and lose one another's change.
class WatchHistoryService : public QObject {
    Q_OBJECT

public:
    static constexpr const char *kStorageKey = "zentu_watch_history_v1";
    static constexpr int kMaxEntries = 30;
    // An entry is kept (and offered to resume) only past this position.
    static constexpr qint64 kMinPositionMillis = 2000;
    // Finished: within the last 15 s, or at 96 % or more.
    static constexpr qint64 kFinishedTailMillis = 15000;
    static constexpr double kFinishedShare = 0.96;
    // Continue-watching offers entries below this progress.
    static constexpr double kResumableProgress = 0.95;

    static WatchHistoryService *instance();

    // The stored list of that profile (the active one when none is given), newest first;
    // empty when nothing or something unreadable is stored.
    QList<WatchHistoryItem> getAll(const std::optional<QString> &profileId = std::nullopt) const;
    // The active profile's entry for that part, else (with a non-empty mediaId) for that title.
    std::optional<WatchHistoryItem> getProgress(const QString &rawUrl,
                                                const QString &mediaId) const;
    // Records where playback stands: the title's previous entry goes, and a new one is put
    // in front unless the title is finished or barely started.
    void saveProgress(const PlaybackProgress &progress);
    void removeItem(const QString &rawUrl);
    void clearAll();
    // Entries worth resuming, most recently updated first.
    QList<WatchHistoryItem> getContinueWatching() const;
    // Replaces the active profile's list by the service's copy when that is not empty.
    // Gives the list now held locally.
    QCoro::Task<QList<WatchHistoryItem>> syncWithServer();
    // The same, telling a synchronisation that got no answer from the service (failed; the
    // value is then the local list) from one that did.
    QCoro::Task<ApiResult<QList<WatchHistoryItem>>> trySyncWithServer();

    // Moves what was kept without a profile into that profile's list (a title the profile
    // already has keeps its own entry; the merged list is newest first, at most 30) and
    // sends the moved entries to the service, one after the other. Once the service has
    // taken all of them the list kept without a profile is removed; otherwise it stays,
    // and moving it again later adds nothing twice. True when nothing is left to send.
    QCoro::Task<bool> adoptProfilelessEntries(QString profileId);

    // "zentu_watch_history_v1" + "_" + the profile identifier (the active one when none is
    // given); the bare key when that identifier is absent or empty.
    static QString _getKey(const std::optional<QString> &profileId = std::nullopt);

    static bool isFinished(qint64 positionMillis, qint64 durationMillis);

signals:
    // A profile's stored list was written or removed.
    void historyChanged();

private:
    WatchHistoryService();

    static WatchHistoryService *_instance;

    ApiService *_api;
};

} // namespace zentu
