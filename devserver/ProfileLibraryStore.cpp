#include "ProfileLibraryStore.h"

#include "Clock.h"
#include "SqliteDatabase.h"

#include <cmath>
#include <optional>

namespace zentu::devserver {

namespace {
using Json = nlohmann::ordered_json;

const JsonAnswer kNoProfile = JsonAnswer::error(404, "Perfil no encontrado");

bool ownsProfile(SqliteDatabase &db, std::int64_t accountId, const std::string &profileId) {
    auto query = db.prepare("SELECT 1 FROM profiles WHERE id = ?1 AND account_id = ?2");
    query.bind(1, profileId).bind(2, accountId);
    return query.step();
}

// Optional text fields may be missing or null; anything else than text is refused.
bool readText(const Json &object, const char *key, Json &out, std::string &error) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        out[key] = nullptr;
        return true;
    }
    if (!it->is_string()) {
        error = std::string("El campo ") + key + " debe ser texto";
        return false;
    }
    out[key] = *it;
    return true;
}

bool readMillis(const Json &object, const char *key, Json &out, std::string &error) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number() ||
        (it->is_number_float() && !std::isfinite(it->get<double>()))) {
        error = std::string("El campo ") + key + " debe ser un número";
        return false;
    }
    out[key] = it->is_number_float() ? Json(std::int64_t(it->get<double>())) : *it;
    return true;
}

// Rebuilds a history entry in the client's key order, refusing wrong types.
std::optional<Json> normaliseHistoryEntry(const Json &entry, std::string &error) {
    if (!entry.is_object()) {
        error = "Se esperaba un objeto JSON";
        return std::nullopt;
    }
    Json out = Json::object();
    for (const char *key :
         {"mediaId", "title", "type", "imageUrl", "bannerUrl", "episodeTitle", "rawUrl"})
        if (!readText(entry, key, out, error))
            return std::nullopt;
    if (!out["rawUrl"].is_string() || out["rawUrl"].get<std::string>().empty()) {
        error = "El campo rawUrl es obligatorio";
        return std::nullopt;
    }
    if (!readMillis(entry, "positionMillis", out, error) ||
        !readMillis(entry, "durationMillis", out, error))
        return std::nullopt;
    Json genres = Json::array();
    if (const auto it = entry.find("genres"); it != entry.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "El campo genres debe ser una lista";
            return std::nullopt;
        }
        for (const auto &genre : *it) {
            if (!genre.is_string()) {
                error = "El campo genres debe contener textos";
                return std::nullopt;
            }
            genres.push_back(genre);
        }
    }
    out["genres"] = genres;
    if (!readText(entry, "updatedAt", out, error))
        return std::nullopt;
    if (out["updatedAt"].is_null())
        out["updatedAt"] = Clock::isoUtc(Clock::nowSeconds());
    return out;
}

// The watchlist stores the client's MediaItem JSON as sent; only its identity is checked.
std::optional<std::string> watchlistId(const Json &item) {
    if (!item.is_object())
        return std::nullopt;
    for (const char *key : {"_id", "id"}) {
        const auto it = item.find(key);
        if (it == item.end() || it->is_null())
            continue;
        if (it->is_string())
            return it->get<std::string>().empty() ? std::nullopt
                                                  : std::optional(it->get<std::string>());
        if (it->is_number_integer())
            return it->dump();
        return std::nullopt;
    }
    return std::nullopt;
}

Json readEntries(SqliteDatabase &db, const char *sql, const std::string &profileId) {
    auto query = db.prepare(sql);
    query.bind(1, profileId);
    Json list = Json::array();
    while (query.step())
        list.push_back(Json::parse(query.text(0), nullptr, false));
    return list;
}
} // namespace

ProfileLibraryStore::ProfileLibraryStore(SqliteDatabase &db)
    : m_db(db) {}

JsonAnswer ProfileLibraryStore::history(std::int64_t accountId, const std::string &profileId) {
    return m_db.read([&](SqliteDatabase &db) {
        if (!ownsProfile(db, accountId, profileId))
            return kNoProfile;
        return JsonAnswer{
            200,
            {{"history", readEntries(db,
                                     "SELECT entry FROM history WHERE profile_id = ?1 "
                                     "ORDER BY seq DESC",
                                     profileId)}}};
    });
}

JsonAnswer ProfileLibraryStore::saveHistory(std::int64_t accountId, const std::string &profileId,
                                            const Json &entry) {
    std::string error;
    const auto normalised = normaliseHistoryEntry(entry, error);
    return m_db.write([&](SqliteDatabase &tx) {
        if (!ownsProfile(tx, accountId, profileId))
            return kNoProfile;
        if (!normalised)
            return JsonAnswer::error(400, error);
        const std::string mediaId =
            (*normalised)["mediaId"].is_string() ? (*normalised)["mediaId"].get<std::string>() : "";
        const std::string rawUrl = (*normalised)["rawUrl"].get<std::string>();
        // One entry per title, as on the device: the part played last replaces older ones.
        tx.prepare("DELETE FROM history WHERE profile_id = ?1 AND "
                   "(raw_url = ?2 OR (?3 != '' AND media_id = ?3))")
            .bind(1, profileId)
            .bind(2, rawUrl)
            .bind(3, mediaId)
            .run();
        tx.prepare("INSERT INTO history(profile_id, media_id, raw_url, entry) "
                   "VALUES(?1, ?2, ?3, ?4)")
            .bind(1, profileId)
            .bind(2, mediaId)
            .bind(3, rawUrl)
            .bind(4, normalised->dump())
            .run();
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
    return m_db.write([&](SqliteDatabase &tx) {
        if (!ownsProfile(tx, accountId, profileId))
            return kNoProfile;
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
    return m_db.write([&](SqliteDatabase &tx) {
        if (!ownsProfile(tx, accountId, profileId))
            return kNoProfile;
        const int removed =
            tx.prepare("DELETE FROM history WHERE profile_id = ?1").bind(1, profileId).run();
        return JsonAnswer{200, {{"success", true}, {"removed", removed}}};
    });
}

JsonAnswer ProfileLibraryStore::watchlist(std::int64_t accountId, const std::string &profileId) {
    return m_db.read([&](SqliteDatabase &db) {
        if (!ownsProfile(db, accountId, profileId))
            return kNoProfile;
        return JsonAnswer{
            200,
            {{"watchlist", readEntries(db,
                                       "SELECT entry FROM watchlist WHERE profile_id = ?1 "
                                       "ORDER BY seq DESC",
                                       profileId)}}};
    });
}

JsonAnswer ProfileLibraryStore::addToWatchlist(std::int64_t accountId, const std::string &profileId,
                                               const Json &item) {
    const auto mediaId = watchlistId(item);
    return m_db.write([&](SqliteDatabase &tx) {
        if (!ownsProfile(tx, accountId, profileId))
            return kNoProfile;
        if (!mediaId)
            return JsonAnswer::error(400, "El título necesita un identificador (_id)");
        if (const auto title = item.find("title");
            title != item.end() && !title->is_null() && !title->is_string())
            return JsonAnswer::error(400, "El campo title debe ser texto");
        tx.prepare("DELETE FROM watchlist WHERE profile_id = ?1 AND media_id = ?2")
            .bind(1, profileId)
            .bind(2, *mediaId)
            .run();
        tx.prepare("INSERT INTO watchlist(profile_id, media_id, entry) VALUES(?1, ?2, ?3)")
            .bind(1, profileId)
            .bind(2, *mediaId)
            .bind(3, item.dump())
            .run();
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
    return m_db.write([&](SqliteDatabase &tx) {
        if (!ownsProfile(tx, accountId, profileId))
            return kNoProfile;
        const int removed =
            tx.prepare("DELETE FROM watchlist WHERE profile_id = ?1 AND media_id = ?2")
                .bind(1, profileId)
                .bind(2, mediaId)
                .run();
        return JsonAnswer{200, {{"success", true}, {"removed", removed}}};
    });
}

} // namespace zentu::devserver
