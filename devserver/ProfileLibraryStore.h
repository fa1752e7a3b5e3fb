#pragma once

#include "JsonAnswer.h"

#include <cstdint>
#include <string>

namespace zentu::devserver {

class SqliteDatabase;

// Each profile's watch history and watchlist, kept in the JSON forms the client writes (see
// LibraryEntries). Every call names the calling account and touches nothing of a profile the
// account does not own. Bodies are checked and written out before the database lock is taken,
// and lists are sent as stored, so one account's data costs the others little time.
class ProfileLibraryStore {
public:
    // The service keeps more than the client's 30 so that a second device's entries survive.
    static constexpr int kMaxHistory = 100;
    static constexpr int kMaxWatchlist = 500;

    explicit ProfileLibraryStore(SqliteDatabase &db);

    JsonAnswer history(std::int64_t accountId, const std::string &profileId);
    JsonAnswer saveHistory(std::int64_t accountId, const std::string &profileId,
                           const nlohmann::ordered_json &entry);
    // `key` is a title id or a raw part address; entries matching either are removed.
    JsonAnswer removeHistory(std::int64_t accountId, const std::string &profileId,
                             const std::string &key);
    JsonAnswer clearHistory(std::int64_t accountId, const std::string &profileId);

    JsonAnswer watchlist(std::int64_t accountId, const std::string &profileId);
    JsonAnswer addToWatchlist(std::int64_t accountId, const std::string &profileId,
                              const nlohmann::ordered_json &item);
    JsonAnswer removeFromWatchlist(std::int64_t accountId, const std::string &profileId,
                                   const std::string &mediaId);

private:
    // Runs `work` in a transaction when the account owns the profile; 404 otherwise.
    template <typename Work>
    JsonAnswer changeOwned(std::int64_t accountId, const std::string &profileId, Work work);
    // The stored entries of `table` under `key`, or 404.
    JsonAnswer readOwned(std::int64_t accountId, const std::string &profileId, const char *table,
                         const char *key, size_t maxBytes);

    SqliteDatabase &m_db;
};

} // namespace zentu::devserver
