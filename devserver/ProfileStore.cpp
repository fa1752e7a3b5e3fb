/*
 * Keeps an account's viewer profiles in the profiles table and enforces their limits. create and
 * update first turn the client's JSON into a ProfileInput through readInput, before touching the
 * database, and then test the limits and write in one transaction, so two requests at once cannot
 * both take the last free place. Their answers are read back from the table through kSelect and
 * profileJson, which must agree on column order. ensureProfiles fills an account that has no
 * profiles yet, and remove refuses to take the last one.
 */
#include "ProfileStore.h"

#include "Clock.h"
#include "Crypto.h"
#include "SqliteDatabase.h"
#include "TextChecks.h"

#include <array>
#include <variant>

namespace zentu::devserver {

namespace {
// Compared exactly, including case; a new avatar has to be listed here before create or update
// accepts it.
constexpr std::array kAvatars = {"horus_gold",     "amun_cyan", "anubis_purple", "bastet_pink",
                                 "osiris_emerald", "ra_solar",  "kids_sparkle"};
// Counts bytes, not letters: "ñ" takes two bytes in UTF-8, so 30 of them already fill the limit.
constexpr size_t kMaxNameBytes = 60;

// Holds what readInput accepted: a trimmed, non-empty name and an avatar listed in kAvatars.
struct ProfileInput {
    std::string name;
    std::string avatar;
    bool isKids = false;
};

// Checks the client's body; on a bad one returns the refusal instead.
std::variant<ProfileInput, JsonAnswer> readInput(const nlohmann::ordered_json &body) {
    if (!body.is_object())
        return JsonAnswer::error(400, "Se esperaba un objeto JSON");
    const auto name = body.find("name");
    if (name == body.end() || !name->is_string())
        return JsonAnswer::error(400, "El nombre del perfil es obligatorio");
    ProfileInput input;
    // Trimming comes before the checks, so a name made only of spaces is refused as missing and
    // outer spaces do not count towards the length.
    input.name = TextChecks::trimmed(name->get<std::string>());
    if (input.name.empty())
        return JsonAnswer::error(400, "El nombre del perfil es obligatorio");
    if (input.name.size() > kMaxNameBytes)
        return JsonAnswer::error(400, "El nombre del perfil es demasiado largo");
    // Control characters and direction overrides would let a name disguise itself or what
    // is shown after it in the profile picker.
    if (!TextChecks::isPrintable(input.name))
        return JsonAnswer::error(400, "El nombre del perfil contiene caracteres no permitidos");
    // A missing or null avatar means this default, and a missing or null is_kids means false.
    // update uses the same reader and writes all three columns, so a field left out there is
    // reset, not kept.
    input.avatar = "horus_gold";
    if (const auto avatar = body.find("avatar"); avatar != body.end() && !avatar->is_null()) {
        if (!avatar->is_string() || !ProfileStore::isKnownAvatar(avatar->get<std::string>()))
            return JsonAnswer::error(400, "Avatar no válido");
        input.avatar = avatar->get<std::string>();
    }
    if (const auto kids = body.find("is_kids"); kids != body.end() && !kids->is_null()) {
        if (!kids->is_boolean())
            return JsonAnswer::error(400, "El campo is_kids debe ser verdadero o falso");
        input.isKids = kids->get<bool>();
    }
    return input;
}

// Reads columns by position, so the numbers must follow the column order of kSelect. The statement
// must already stand on a row.
nlohmann::ordered_json profileJson(SqlStatement &row) {
    return {{"id", row.text(0)},
            {"name", row.text(1)},
            {"avatar", row.text(2)},
            {"is_kids", row.integer(3) != 0},
            {"created_at", Clock::isoUtc(row.integer(4))}};
}

// Ends inside the WHERE clause so that callers can append either another condition or an ORDER BY;
// ?1 is always the account.
constexpr const char *kSelect =
    "SELECT id, name, avatar, is_kids, created_at FROM profiles WHERE account_id = ?1";

// Returns a null JSON value when the account has no such profile, which update and remove use as
// their existence test.
nlohmann::ordered_json readProfile(SqliteDatabase &db, std::int64_t accountId,
                                   const std::string &id) {
    auto query = db.prepare(std::string(kSelect) + " AND id = ?2");
    query.bind(1, accountId).bind(2, id);
    return query.step() ? profileJson(query) : nlohmann::ordered_json();
}

// With kidsOnly false, ?3 is 0 and the is_kids condition has no effect; with it true, only kids'
// profiles count. exceptId leaves one profile out of the count.
std::int64_t countProfiles(SqliteDatabase &db, std::int64_t accountId, bool kidsOnly,
                           const std::string &exceptId = {}) {
    auto query = db.prepare("SELECT COUNT(*) FROM profiles WHERE account_id = ?1 AND id != ?2 "
                            "AND (?3 = 0 OR is_kids = 1)");
    query.bind(1, accountId).bind(2, exceptId).bind(3, kidsOnly);
    // COUNT(*) without GROUP BY yields one row even when nothing matches, so there is a value to
    // read.
    query.step();
    return query.integer(0);
}
} // namespace

ProfileStore::ProfileStore(SqliteDatabase &db)
    : m_db(db) {}

bool ProfileStore::isKnownAvatar(const std::string &avatar) {
    for (const char *known : kAvatars)
        if (avatar == known)
            return true;
    return false;
}

// Does nothing when the account already has a profile, so repeated calls add no duplicates. Seeds
// skip readInput and the limits, so the caller must supply values that already meet them.
void ProfileStore::ensureProfiles(std::int64_t accountId, const std::vector<Seed> &seeds) {
    m_db.write([&](SqliteDatabase &tx) {
        if (countProfiles(tx, accountId, false) > 0)
            return;
        // Gives the seeds rising times just before now, so list() shows them in the given order.
        // Three seeds at second 1000 get 997, 998 and 999.
        std::int64_t created = Clock::nowSeconds() - std::int64_t(seeds.size());
        for (const Seed &seed : seeds) {
            tx.prepare("INSERT INTO profiles(id, account_id, name, avatar, is_kids, created_at) "
                       "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
                .bind(1, "p_" + Crypto::randomFromAlphabet("0123456789abcdef", 12))
                .bind(2, accountId)
                .bind(3, seed.name)
                .bind(4, seed.avatar)
                .bind(5, seed.isKids)
                .bind(6, created++)
                .run();
        }
    });
}

bool ProfileStore::owns(std::int64_t accountId, const std::string &profileId) {
    return m_db.read([&](SqliteDatabase &db) {
        auto query = db.prepare("SELECT 1 FROM profiles WHERE id = ?1 AND account_id = ?2");
        query.bind(1, profileId).bind(2, accountId);
        return query.step();
    });
}

JsonAnswer ProfileStore::list(std::int64_t accountId) {
    return m_db.read([&](SqliteDatabase &db) {
        // Times are whole seconds, so rowid settles the order of profiles created within the same
        // one.
        auto query = db.prepare(std::string(kSelect) + " ORDER BY created_at, rowid");
        query.bind(1, accountId);
        nlohmann::ordered_json profiles = nlohmann::ordered_json::array();
        while (query.step())
            profiles.push_back(profileJson(query));
        return JsonAnswer{200, {{"profiles", profiles}}};
    });
}

JsonAnswer ProfileStore::create(std::int64_t accountId, const nlohmann::ordered_json &body) {
    auto parsed = readInput(body);
    if (auto *refusal = std::get_if<JsonAnswer>(&parsed))
        return *refusal;
    const auto &input = std::get<ProfileInput>(parsed);
    return m_db.write([&](SqliteDatabase &tx) {
        // The count is taken before the insert: with 4 profiles a fifth is allowed, with 5 the
        // request is refused.
        if (countProfiles(tx, accountId, false) >= kMaxProfiles)
            return JsonAnswer::error(409, "Has alcanzado el máximo de 5 perfiles por cuenta");
        if (input.isKids && countProfiles(tx, accountId, true) > 0)
            return JsonAnswer::error(409, "Solo se permite un perfil infantil por cuenta");
        // The id is "p_" and 12 random hexadecimal digits, 14 characters in all.
        const std::string id = "p_" + Crypto::randomFromAlphabet("0123456789abcdef", 12);
        tx.prepare("INSERT INTO profiles(id, account_id, name, avatar, is_kids, created_at) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
            .bind(1, id)
            .bind(2, accountId)
            .bind(3, input.name)
            .bind(4, input.avatar)
            .bind(5, input.isKids)
            .bind(6, Clock::nowSeconds())
            .run();
        // Reading through `tx` sees the row just inserted, so the answer shows what was stored,
        // creation time included.
        return JsonAnswer{200, {{"success", true}, {"profile", readProfile(tx, accountId, id)}}};
    });
}

JsonAnswer ProfileStore::update(std::int64_t accountId, const std::string &profileId,
                                const nlohmann::ordered_json &body) {
    auto parsed = readInput(body);
    if (auto *refusal = std::get_if<JsonAnswer>(&parsed))
        return *refusal;
    const auto &input = std::get<ProfileInput>(parsed);
    return m_db.write([&](SqliteDatabase &tx) {
        // A missing profile is reported before the kids limit is tested, so 409 is given only for
        // profiles the account owns.
        if (readProfile(tx, accountId, profileId).is_null())
            return JsonAnswer::error(404, "Perfil no encontrado");
        // The profile being changed is left out of the count; otherwise the one kids' profile
        // could not be renamed while staying a kids' profile.
        if (input.isKids && countProfiles(tx, accountId, true, profileId) > 0)
            return JsonAnswer::error(409, "Solo se permite un perfil infantil por cuenta");
        tx.prepare("UPDATE profiles SET name = ?1, avatar = ?2, is_kids = ?3 "
                   "WHERE id = ?4 AND account_id = ?5")
            .bind(1, input.name)
            .bind(2, input.avatar)
            .bind(3, input.isKids)
            .bind(4, profileId)
            .bind(5, accountId)
            .run();
        return JsonAnswer{200,
                          {{"success", true}, {"profile", readProfile(tx, accountId, profileId)}}};
    });
}

JsonAnswer ProfileStore::remove(std::int64_t accountId, const std::string &profileId) {
    return m_db.write([&](SqliteDatabase &tx) {
        if (readProfile(tx, accountId, profileId).is_null())
            return JsonAnswer::error(404, "Perfil no encontrado");
        // Counting and deleting in one transaction keeps two simultaneous removals from emptying
        // an account that has two profiles.
        if (countProfiles(tx, accountId, false) <= 1)
            return JsonAnswer::error(409, "La cuenta debe conservar al menos un perfil");
        // History and watchlist rows go with the profile (ON DELETE CASCADE).
        tx.prepare("DELETE FROM profiles WHERE id = ?1 AND account_id = ?2")
            .bind(1, profileId)
            .bind(2, accountId)
            .run();
        return JsonAnswer{200, {{"success", true}, {"deleted", true}}};
    });
}

} // namespace zentu::devserver
