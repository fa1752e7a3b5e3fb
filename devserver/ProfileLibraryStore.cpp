/*
 * Reads and changes one profile's history and watchlist rows in SQLite, once the calling account
 * is known to own that profile. Reads go through readOwned, which copies the stored texts inside
 * the database read and hands them to listAnswer; changes go through changeOwned, which runs a
 * lambda in one transaction. A save deletes the older row for the same title, inserts the new one
 * and then trims the list to its cap, in that order. The seq column, which the inserts leave to
 * the database, decides both the order of a list and what is trimmed.
 */
#include "ProfileLibraryStore.h"

#include "LibraryEntries.h"
#include "SqliteDatabase.h"

#include <optional>
#include <vector>

namespace zentu::devserver {

namespace {
using Json = nlohmann::ordered_json;

// Shared by reads and changes, so a profile that does not exist and one that belongs to another
// account get the same answer.
const JsonAnswer kNoProfile = JsonAnswer::error(404, "Perfil no encontrado");

// Call this inside the same read or write as the statements it guards; otherwise the profile could
// be deleted between the check and the work.
bool ownsProfile(SqliteDatabase &db, std::int64_t accountId, const std::string &profileId) {
    auto query = db.prepare("SELECT 1 FROM profiles WHERE id = ?1 AND account_id = ?2");
    query.bind(1, profileId).bind(2, accountId);
    return query.step();
}

// A list answer assembled from the stored texts outside the database lock: this store wrote
// them in their final form, so they are only checked, never rebuilt. Rows that could not be
// sent (stored before entries had limits) are left out.
JsonAnswer listAnswer(const char *key, const std::vector<std::string> &entries, size_t maxBytes) {
    std::string text = std::string("{\"") + key + "\":[";
    bool first = true;
    for (const std::string &entry : entries) {
        // isSendable is asked first, so a text it rejects is not parsed at all. The false argument
        // makes parse() return a discarded value for bad text instead of throwing, so one damaged
        // row is skipped and the rest of the list is still sent.
        if (!LibraryEntries::isSendable(entry, maxBytes) ||
            Json::parse(entry, nullptr, false).is_discarded())
            continue;
        // `first` follows the entries kept, not the rows read: if row 1 is skipped, row 2 still
        // goes in without a leading comma.
        text += first ? "" : ",";
        text += entry;
        first = false;
    }
    // The JSON value stays null, as the finished text travels in the third field. With no entries
    // kept, the key still holds an empty array.
    return {200, Json(), text + "]}"};
}
} // namespace

ProfileLibraryStore::ProfileLibraryStore(SqliteDatabase &db)
    : m_db(db) {}

// Ownership is tested in the same transaction that runs `work`, and the answer of `work` is passed
// back unchanged.
template <typename Work>
JsonAnswer ProfileLibraryStore::changeOwned(std::int64_t accountId, const std::string &profileId,
                                            Work work) {
    return m_db.write([&](SqliteDatabase &tx) {
        if (!ownsProfile(tx, accountId, profileId))
            return kNoProfile;
        return work(tx);
    });
}

JsonAnswer ProfileLibraryStore::readOwned(std::int64_t accountId, const std::string &profileId,
                                          const char *table, const char *key, size_t maxBytes) {
    std::optional<std::vector<std::string>> entries = m_db.read([&](SqliteDatabase &db) {
        // Two kinds of "nothing" are kept apart: no value means the account does not own the
        // profile (404), while an empty vector means an owned profile without entries (200 and an
        // empty list).
        std::optional<std::vector<std::string>> texts;
        if (!ownsProfile(db, accountId, profileId))
            return texts;
        // SQL cannot bind a table name as a parameter, so it is joined into the text; pass only
        // fixed names, as history() and watchlist() do.
        auto query = db.prepare(std::string("SELECT entry FROM ") + table +
                                " WHERE profile_id = ?1 ORDER BY seq DESC");
        query.bind(1, profileId);
        texts.emplace();
        while (query.step())
            texts->push_back(query.text(0));
        return texts;
    });
    if (!entries)
        return kNoProfile;
    return listAnswer(key, *entries, maxBytes);
}

JsonAnswer ProfileLibraryStore::history(std::int64_t accountId, const std::string &profileId) {
    return readOwned(accountId, profileId, "history", "history",
                     LibraryEntries::kMaxHistoryEntryBytes);
}

JsonAnswer ProfileLibraryStore::saveHistory(std::int64_t accountId, const std::string &profileId,
                                            const Json &entry) {
    std::string error;
    // A bad body is detected here but reported only inside the transaction, after the ownership
    // check: a caller who does not own the profile gets 404 whatever the body holds.
    const auto normalised = LibraryEntries::history(entry, error);
    const std::string stored = normalised ? normalised->dump() : std::string();
    return changeOwned(accountId, profileId, [&](SqliteDatabase &tx) {
        if (!normalised)
            return JsonAnswer::error(400, error);
        // The const operator[] needs the key to exist, and get<std::string>() throws for another
        // type, so the normalised form must hold both fields, with rawUrl as text.
        const Json &mediaIdValue = (*normalised)["mediaId"];
        // An id that is not text is stored as empty. The delete below then matches by address
        // alone, so entries without an id do not replace one another.
        const std::string mediaId = mediaIdValue.is_string() ? mediaIdValue.get<std::string>() : "";
        const std::string rawUrl = (*normalised)["rawUrl"].get<std::string>();
        // One entry per title, as on the device: the part played last replaces older ones.
        tx.prepare("DELETE FROM history WHERE profile_id = ?1 AND "
                   "(raw_url = ?2 OR (?3 != '' AND media_id = ?3))")
            .bind(1, profileId)
            .bind(2, rawUrl)
            .bind(3, mediaId)
            .run();
        // The fresh row gets a new seq, which moves a title played again to the top of the list.
        tx.prepare("INSERT INTO history(profile_id, media_id, raw_url, entry) "
                   "VALUES(?1, ?2, ?3, ?4)")
            .bind(1, profileId)
            .bind(2, mediaId)
            .bind(3, rawUrl)
            .bind(4, stored)
            .run();
        // Trimming after the insert counts the new entry too: with 100 rows stored, the 101st
        // pushes out this profile's row with the lowest seq.
        tx.prepare("DELETE FROM history WHERE profile_id = ?1 AND seq NOT IN (SELECT seq FROM "
                   "history WHERE profile_id = ?1 ORDER BY seq DESC LIMIT ?2)")
            .bind(1, profileId)
            .bind(2, kMaxHistory)
            .run();
        return JsonAnswer{200, {{"success", true}, {"entry", *normalised}}};
    });
}

JsonAnswer ProfileLibraryStore::removeHistory(std::int64_t accountId, const std::string &profileId,
                                              const std::string &key) {
    return changeOwned(accountId, profileId, [&](SqliteDatabase &tx) {
        const int removed =
            tx.prepare("DELETE FROM history WHERE profile_id = ?1 AND (media_id = ?2 OR "
                       "raw_url = ?2)")
                .bind(1, profileId)
                .bind(2, key)
                .run();
        return JsonAnswer{200, {{"success", true}, {"removed", removed}}};
    });
}

JsonAnswer ProfileLibraryStore::clearHistory(std::int64_t accountId, const std::string &profileId) {
    return changeOwned(accountId, profileId, [&](SqliteDatabase &tx) {
        const int removed =
            tx.prepare("DELETE FROM history WHERE profile_id = ?1").bind(1, profileId).run();
        return JsonAnswer{200, {{"success", true}, {"removed", removed}}};
    });
}

JsonAnswer ProfileLibraryStore::watchlist(std::int64_t accountId, const std::string &profileId) {
    return readOwned(accountId, profileId, "watchlist", "watchlist",
                     LibraryEntries::kMaxWatchlistEntryBytes);
}

JsonAnswer ProfileLibraryStore::addToWatchlist(std::int64_t accountId, const std::string &profileId,
                                               const Json &item) {
    std::string mediaId, error;
    // watchlistItem also fills mediaId, the key for the delete and insert below; `error` is used
    // only when it returns nothing.
    const auto kept = LibraryEntries::watchlistItem(item, mediaId, error);
    const std::string stored = kept ? kept->dump() : std::string();
    return changeOwned(accountId, profileId, [&](SqliteDatabase &tx) {
        if (!kept)
            return JsonAnswer::error(400, error);
        // Adding a title twice leaves one row, now at the top, instead of a duplicate.
        tx.prepare("DELETE FROM watchlist WHERE profile_id = ?1 AND media_id = ?2")
            .bind(1, profileId)
            .bind(2, mediaId)
            .run();
        tx.prepare("INSERT INTO watchlist(profile_id, media_id, entry) VALUES(?1, ?2, ?3)")
            .bind(1, profileId)
            .bind(2, mediaId)
            .bind(3, stored)
            .run();
        // The same trim as for history with a cap of 500, so the 501st title drops the oldest.
        tx.prepare("DELETE FROM watchlist WHERE profile_id = ?1 AND seq NOT IN (SELECT seq FROM "
                   "watchlist WHERE profile_id = ?1 ORDER BY seq DESC LIMIT ?2)")
            .bind(1, profileId)
            .bind(2, kMaxWatchlist)
            .run();
        return JsonAnswer{200, {{"success", true}}};
    });
}

JsonAnswer ProfileLibraryStore::removeFromWatchlist(std::int64_t accountId,
                                                    const std::string &profileId,
                                                    const std::string &mediaId) {
    return changeOwned(accountId, profileId, [&](SqliteDatabase &tx) {
        const int removed =
            tx.prepare("DELETE FROM watchlist WHERE profile_id = ?1 AND media_id = ?2")
                .bind(1, profileId)
                .bind(2, mediaId)
                .run();
        return JsonAnswer{200, {{"success", true}, {"removed", removed}}};
    });
}

} // namespace zentu::devserver
