#pragma once

#include "ApiResult.h"
#include "MediaItem.h"
#include "WatchHistoryItem.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace zentu {

// What one synchronisation of a profile's lists gave: each list as now held on this device,
// and whether the service answered for it.
struct LibrarySyncResult {
    ApiResult<QList<WatchHistoryItem>> history;
    ApiResult<QList<MediaItem>> watchlist;
};

// Brings the active profile's history and watchlist up to date with the service, the two
// side by side. Several pages ask for this at the same moments (start-up, a sign-in, a
// profile change): a request made while one runs for the same profile waits for that one
// and shares its answer, so the lists are asked for once and no late answer overwrites a
// newer change.
//
// Before a profile's lists are first asked for on this device, whatever was kept without a
// profile (a guest's list, or progress saved before any profile was active) is moved into
// that profile and sent to the service, and only then are the service's copies taken. This
// happens once per device: later lists kept without a profile stay where they are.
//
// One instance, kept until the process ends.
class LibrarySync : public QObject {
    Q_OBJECT

public:
    // The profile that took over the lists kept without a profile, once that is done; and
    // the one taking them over while that is not finished.
    static constexpr const char *kAdoptedKey = "zentu_profileless_lists_adopted_v1";
    static constexpr const char *kAdoptingKey = "zentu_profileless_lists_adopting_v1";

    static LibrarySync *instance();

    // Synchronises the active profile's lists; without an active profile nothing is asked
    // and the lists kept without a profile are given.
    QCoro::Task<LibrarySyncResult> syncActiveProfile();
    // A synchronisation is on its way (pages reload what they show when it ends).
    [[nodiscard]] bool isSynchronising() const { return !_running.isEmpty(); }

signals:
    // A synchronisation of that profile ("" without one) ended.
    void synchronised(const QString &profileId);

private:
    LibrarySync() = default;

    QCoro::Task<LibrarySyncResult> _sync(QString profileId);
    // Moves the lists kept without a profile into this one, once per device.
    QCoro::Task<void> _adoptProfileless(QString profileId);

    static LibrarySync *_instance;

    // The synchronisation running for each profile ("" without one).
    QHash<QString, std::shared_ptr<QCoro::Task<LibrarySyncResult>>> _running;
};

} // namespace zentu
