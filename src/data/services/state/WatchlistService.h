#pragma once

#include "ApiResult.h"
#include "MediaItem.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace zentu {

class ApiService;

// The titles each viewer profile saved for later, newest first, each at most once (by id),
// kept whole (seasons, parts and qualities included) so that a title opens from the list
// as it was saved. Stored in the preferences under "zentu_watchlist_v1_<id>" (the bare key
// without a profile), mirrored to the service without waiting, and replaced by the
// service's copy on synchronisation whenever that copy is not empty.
//
// The local operations are plain calls, like those of WatchHistoryService: the whole
// read-change-write runs without a suspension point.
class WatchlistService : public QObject {
    Q_OBJECT

public:
    static constexpr const char *kStorageKey = "zentu_watchlist_v1";

    static WatchlistService *instance();

    // That profile's list (the active one when none is given), newest first; empty when
    // nothing or something unreadable is stored.
    QList<MediaItem> getWatchlist(const std::optional<QString> &profileId = std::nullopt) const;
    // False for an empty identifier, whatever is stored.
    bool isInWatchlist(const QString &id) const;
    // Puts the title in front, dropping any earlier copy of it.
    void addToWatchlist(const MediaItem &item);
    void removeFromWatchlist(const QString &id);
    // Whether the title is in the list afterwards.
    bool toggleWatchlist(const MediaItem &item);
    // Replaces the active profile's list by the service's copy when that is not empty.
    // Gives the list now held locally.
    QCoro::Task<QList<MediaItem>> syncWithServer();
    // The same, telling a synchronisation that got no answer from the service (failed; the
    // value is then the local list) from one that did.
    QCoro::Task<ApiResult<QList<MediaItem>>> trySyncWithServer();

    // Moves what was kept without a profile into that profile's list (after the titles it
    // already holds, which keep their places) and sends the moved titles to the service,
    // one after the other. Once the service has taken all of them the list kept without a
    // profile is removed; otherwise it stays, and moving it again later adds nothing twice.
    // True when nothing is left to send.
    QCoro::Task<bool> adoptProfilelessEntries(QString profileId);

    // "zentu_watchlist_v1" + "_" + the profile identifier (the active one when none is
    // given); the bare key when that identifier is absent or empty.
    static QString _getKey(const std::optional<QString> &profileId = std::nullopt);

signals:
    // A profile's stored list was written.
    void watchlistChanged();

private:
    WatchlistService();

    static WatchlistService *_instance;

    ApiService *_api;
};

} // namespace zentu
