#include "LibrarySync.h"

#include "LogCategories.h"
#include "PreferencesStore.h"
#include "ProfileListStore.h"
#include "WatchHistoryService.h"
#include "WatchlistService.h"

namespace zentu {

LibrarySync *LibrarySync::_instance = nullptr;

LibrarySync *LibrarySync::instance() {
    if (_instance == nullptr)
        _instance = new LibrarySync();
    return _instance;
}

QCoro::Task<LibrarySyncResult> LibrarySync::syncActiveProfile() {
    const QString profileId = ProfileListStorage::activeProfileId().value_or(QString());
    // Every caller awaits the one synchronisation running for the profile; each holds it,
    // so it lives until the last of them has its answer. The instance lives as long as the
    // process: no guard is needed across the wait.
    std::shared_ptr<QCoro::Task<LibrarySyncResult>> running = _running.value(profileId);
    if (!running) {
        running = std::make_shared<QCoro::Task<LibrarySyncResult>>(_sync(profileId));
        _running.insert(profileId, running);
    }
    LibrarySyncResult result = co_await *running;
    // The first caller to hear of the end lets it go; a request after that starts anew.
    if (_running.value(profileId) == running) {
        _running.remove(profileId);
        emit synchronised(profileId);
    }
    co_return result;
}

QCoro::Task<LibrarySyncResult> LibrarySync::_sync(QString profileId) {
    if (!profileId.isEmpty()) {
        auto adoption = _adoptProfileless(profileId);
        co_await adoption;
    }
    // Both stores take the active profile when they start: started together, right here,
    // they work for the same one.
    auto history = WatchHistoryService::instance()->trySyncWithServer();
    auto watchlist = WatchlistService::instance()->trySyncWithServer();
    LibrarySyncResult result;
    result.history = co_await history;
    result.watchlist = co_await watchlist;
    co_return result;
}

QCoro::Task<void> LibrarySync::_adoptProfileless(QString profileId) {
    // Once per device: the first profile to sync takes the lists over; should sending them
    // be cut short, that profile finishes it at a later synchronisation.
    if (PreferencesStore::readText(QString::fromLatin1(kAdoptedKey)))
        co_return;
    const QString movingKey = QString::fromLatin1(kAdoptingKey);
    const std::optional<QString> movingTo = PreferencesStore::readText(movingKey);
    if (movingTo && *movingTo != profileId)
        co_return;
    PreferencesStore::writeText(movingKey, profileId);
    auto history = WatchHistoryService::instance()->adoptProfilelessEntries(profileId);
    const bool historySent = co_await history;
    auto watchlist = WatchlistService::instance()->adoptProfilelessEntries(profileId);
    const bool watchlistSent = co_await watchlist;
    if (!historySent || !watchlistSent) {
        qCInfo(lcState) << "lists kept without a profile: not all of them reached the service";
        co_return;
    }
    PreferencesStore::writeText(QString::fromLatin1(kAdoptedKey), profileId);
    PreferencesStore::remove(movingKey);
}

} // namespace zentu
