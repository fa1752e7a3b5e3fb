/*
 * Turns history and watchlist entries sent by a client into the form that may be stored. history()
 * builds a new object field by field and stops at the first bad one; watchlistItem() filters a
 * title down to known keys, then bounds its nesting and serialised size. Both return nullopt with
 * a Spanish reason in `error`. isSendable() applies the watchlist's nesting limit to text that is
 * already serialised.
 */
#include "LibraryEntries.h"

#include "Clock.h"
#include "JsonBody.h"

#include <array>
#include <cmath>
#include <string>

namespace zentu::devserver {

namespace {
using Json = nlohmann::ordered_json;

// The limit counts bytes, not characters, since it is compared with std::string's size: "ñ" in
// UTF-8 uses two.
struct TextRule {
    const char *key;
    size_t maxBytes;
};

// history() reads the fields in this order, which decides the error reported first and the key
// order of the result, as ordered_json keeps insertion order.
constexpr std::array kHistoryTexts = {TextRule{"mediaId", 256},    TextRule{"title", 512},
                                      TextRule{"type", 32},        TextRule{"imageUrl", 2048},
                                      TextRule{"bannerUrl", 2048}, TextRule{"episodeTitle", 512},
                                      TextRule{"rawUrl", 2048}};
constexpr size_t kMaxGenres = 50;
constexpr size_t kMaxGenreBytes = 128;
constexpr size_t kMaxDateBytes = 64;

// A list answer wraps each entry in an object and an array.
constexpr int kMaxEntryDepth = JsonBody::kMaxDepth - 2;

// Values under these keys are kept as sent, except the objects in a "seasons" array, which are
// filtered again with kSeasonKeys.
constexpr std::array kTitleKeys = {
    "_id",       "id",     "title",        "year",          "rating",     "synopsis",      "genres",
    "genre",     "type",   "image_url",    "poster",        "banner_url", "episodesTotal", "partes",
    "temporada", "season", "seasonsTotal", "seasons_total", "seasons",    "calidades"};
constexpr std::array kSeasonKeys = {"id",   "_id",    "season",        "temporada", "title",
                                    "name", "partes", "episodesTotal", "is_current"};

template <size_t N>
bool isOneOf(const std::string &key, const std::array<const char *, N> &keys) {
    for (const char *known : keys)
        if (key == known)
            return true;
    return false;
}

// Filters one level and copies the kept values whole, so nested objects need a pass of their own.
// Kept keys stay in the sender's order.
template <size_t N>
Json onlyKeys(const Json &object, const std::array<const char *, N> &keys) {
    Json kept = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (isOneOf(it.key(), keys))
            kept[it.key()] = it.value();
    return kept;
}

std::string tooLong(const char *key) {
    return std::string("El campo ") + key + " es demasiado largo";
}

// Optional text fields may be missing or null; anything else than text is refused.
bool readText(const Json &object, const TextRule &rule, Json &out, std::string &error) {
    const auto it = object.find(rule.key);
    if (it == object.end() || it->is_null()) {
        // An explicit null gives the result the same set of fields whether or not the client sent
        // this one.
        out[rule.key] = nullptr;
        return true;
    }
    if (!it->is_string()) {
        error = std::string("El campo ") + rule.key + " debe ser texto";
        return false;
    }
    if (it->get_ref<const std::string &>().size() > rule.maxBytes) {
        error = tooLong(rule.key);
        return false;
    }
    out[rule.key] = *it;
    return true;
}

// A whole number of milliseconds within range; a real number is truncated first.
bool readMillis(const Json &object, const char *key, Json &out, std::string &error) {
    const auto it = object.find(key);
    std::optional<std::int64_t> millis;
    // Must come before the integer test, which is also true for unsigned numbers: a value beyond
    // the signed range is compared while still unsigned, so it cannot turn negative.
    if (it != object.end() && it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value <= std::uint64_t(LibraryEntries::kMaxMillis))
            millis = std::int64_t(value);
    } else if (it != object.end() && it->is_number_integer()) {
        millis = it->get<std::int64_t>();
    } else if (it != object.end() && it->is_number_float()) {
        // 12.9 becomes 12, and -0.5 becomes negative zero, which passes the range test and is
        // stored as 0.
        const double value = std::trunc(it->get<double>());
        // Compared as a real number before converting: a conversion out of range is undefined.
        if (std::isfinite(value) && value >= 0 && value <= double(LibraryEntries::kMaxMillis))
            millis = std::int64_t(value);
    }
    // A missing key, null or text leaves `millis` empty and is refused here, so the times are
    // required, unlike most texts.
    if (!millis || *millis < 0 || *millis > LibraryEntries::kMaxMillis) {
        error = std::string("El campo ") + key + " debe ser un número de 0 a " +
                std::to_string(LibraryEntries::kMaxMillis);
        return false;
    }
    out[key] = *millis;
    return true;
}

bool readGenres(const Json &entry, Json &out, std::string &error) {
    // Missing or null genres become an empty list, while one bad element refuses the whole entry.
    Json genres = Json::array();
    if (const auto it = entry.find("genres"); it != entry.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "El campo genres debe ser una lista";
            return false;
        }
        if (it->size() > kMaxGenres) {
            error = "El campo genres tiene demasiados elementos";
            return false;
        }
        for (const auto &genre : *it) {
            if (!genre.is_string()) {
                error = "El campo genres debe contener textos";
                return false;
            }
            if (genre.get_ref<const std::string &>().size() > kMaxGenreBytes) {
                error = tooLong("genres");
                return false;
            }
            genres.push_back(genre);
        }
    }
    out["genres"] = std::move(genres);
    return true;
}

// Tries _id before id. A missing or null key passes the search on, but a present value of the
// wrong kind ends it: {"_id": "", "id": 7} has no identifier, while {"_id": null, "id": 7} gives
// "7".
std::optional<std::string> titleId(const Json &item) {
    for (const char *key : {"_id", "id"}) {
        const auto it = item.find(key);
        if (it == item.end() || it->is_null())
            continue;
        if (it->is_string() && !it->get_ref<const std::string &>().empty())
            return it->get<std::string>();
        if (it->is_number_integer())
            return it->dump();
        return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

std::optional<Json> LibraryEntries::history(const Json &entry, std::string &error) {
    if (!entry.is_object()) {
        error = "Se esperaba un objeto JSON";
        return std::nullopt;
    }
    Json out = Json::object();
    for (const TextRule &rule : kHistoryTexts)
        if (!readText(entry, rule, out, error))
            return std::nullopt;
    // readText() accepts a missing, null or empty rawUrl, so the one required text needs this
    // extra check.
    if (!out["rawUrl"].is_string() || out["rawUrl"].get_ref<const std::string &>().empty()) {
        error = "El campo rawUrl es obligatorio";
        return std::nullopt;
    }
    // The chain stops at the first failure, so `error` keeps the message of the field that caused
    // it.
    if (!readMillis(entry, "positionMillis", out, error) ||
        !readMillis(entry, "durationMillis", out, error) || !readGenres(entry, out, error) ||
        !readText(entry, TextRule{"updatedAt", kMaxDateBytes}, out, error))
        return std::nullopt;
    // An empty string counts as given; a missing or null date takes the server's current time.
    if (out["updatedAt"].is_null())
        out["updatedAt"] = Clock::isoUtc(Clock::nowSeconds());
    // Escaped control characters take six bytes each when written out.
    if (out.dump().size() > kMaxHistoryEntryBytes) {
        error = "La entrada es demasiado grande";
        return std::nullopt;
    }
    return out;
}

std::optional<Json> LibraryEntries::watchlistItem(const Json &item, std::string &mediaId,
                                                  std::string &error) {
    const auto id = item.is_object() ? titleId(item) : std::nullopt;
    if (!id) {
        error = "El título necesita un identificador (_id)";
        return std::nullopt;
    }
    if (const auto title = item.find("title");
        title != item.end() && !title->is_null() && !title->is_string()) {
        error = "El campo title debe ser texto";
        return std::nullopt;
    }
    Json kept = onlyKeys(item, kTitleKeys);
    // Seasons that are not objects are dropped without refusing the title: [{"id": 1, "x": 2}, 5]
    // becomes [{"id": 1}].
    if (const auto seasons = kept.find("seasons"); seasons != kept.end() && seasons->is_array()) {
        Json readable = Json::array();
        for (const auto &season : *seasons)
            if (season.is_object())
                readable.push_back(onlyKeys(season, kSeasonKeys));
        *seasons = std::move(readable);
    }
    // Measured after filtering, so deep data under an unknown key does not refuse the title. The
    // limit is 128 - 2 = 126 levels.
    if (JsonBody::depthOf(kept) > kMaxEntryDepth) {
        error = "El título está anidado demasiado hondo";
        return std::nullopt;
    }
    if (kept.dump().size() > kMaxWatchlistEntryBytes) {
        error = "El título es demasiado grande";
        return std::nullopt;
    }
    // Assigned after the last check, so a refused item leaves the caller's `mediaId` unchanged.
    mediaId = *id;
    return kept;
}

// The size comparison comes first and spares scanning oversized text; exactly `maxBytes` still
// passes.
bool LibraryEntries::isSendable(std::string_view stored, size_t maxBytes) {
    return stored.size() <= maxBytes && !JsonBody::nestsDeeperThan(stored, kMaxEntryDepth);
}

} // namespace zentu::devserver
