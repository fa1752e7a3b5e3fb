#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentu::devserver {

// The forms in which history entries and watchlist titles are stored: only the fields the
// client's records have, each within a size that one account cannot use to slow every other
// (stored entries are sent back as they are, under the database lock's shadow).
class LibraryEntries {
public:
    using Json = nlohmann::ordered_json;

    LibraryEntries() = delete;

    // Positions and durations: 0 up to about 317 years, in milliseconds.
    static constexpr std::int64_t kMaxMillis = 10'000'000'000'000;
    static constexpr size_t kMaxHistoryEntryBytes = size_t{16} * 1024;
    // The client reads at most 32 MiB per answer: 500 titles of this size stay well below.
    static constexpr size_t kMaxWatchlistEntryBytes = size_t{32} * 1024;

    // The entry rebuilt in the client's key order; nullopt with the Spanish reason in
    // `error` when a field is missing, mistyped, out of range or too long.
    static std::optional<Json> history(const Json &entry, std::string &error);
    // The title with only the keys the client's title record reads (and, in its seasons,
    // those of its season record); `mediaId` gets its identity.
    static std::optional<Json> watchlistItem(const Json &item, std::string &mediaId,
                                             std::string &error);
    // Whether a stored entry may be sent as it is: not larger than `maxBytes`, and nested
    // shallowly enough to stay readable inside a list answer. Rows written before these
    // limits existed may be neither.
    static bool isSendable(std::string_view stored, size_t maxBytes);
};

} // namespace zentu::devserver
