/*
 * Keeps accounts and their devices in SQLite and turns a token into the caller it belongs to.
 * Issuing a token inserts a device row that holds only the token's hash; authenticate hashes a
 * presented token the same way, finds the row and returns a Caller with the account and device
 * ids. The methods that list, revoke or describe devices take that Caller and confine their SQL to
 * its account. Database work runs in callbacks given to the read and write methods of the one
 * shared SqliteDatabase, except in issueTokenIn, which works on a transaction its caller has open.
 */
#include "AccountStore.h"

#include "Clock.h"
#include "Crypto.h"
#include "SqliteDatabase.h"

namespace zentu::devserver {

namespace {
// A device's last_active is rewritten at most this often, so that a burst of requests is not
// a burst of writes.
constexpr std::int64_t kActivityGranularity = 30;
} // namespace

// Only a reference is kept, so the database must outlive the store.
AccountStore::AccountStore(SqliteDatabase &db)
    : m_db(db) {}

std::int64_t AccountStore::ensureAccount(const std::string &username,
                                         const std::string &firstName) {
    // Lookup and insert share one write, so a second call with the same name finds the first one's
    // row. An existing account keeps its stored first name; the argument matters only on insert.
    return m_db.write([&](SqliteDatabase &tx) {
        auto find = tx.prepare("SELECT id FROM accounts WHERE username = ?1");
        find.bind(1, username);
        if (find.step())
            return find.integer(0);
        tx.prepare("INSERT INTO accounts(username, first_name, created_at) VALUES(?1, ?2, ?3)")
            .bind(1, username)
            .bind(2, firstName)
            .bind(3, Clock::nowSeconds())
            .run();
        auto again = tx.prepare("SELECT id FROM accounts WHERE username = ?1");
        again.bind(1, username);
        again.step();
        return again.integer(0);
    });
}

std::string AccountStore::issueToken(std::int64_t accountId, std::string_view deviceName,
                                     std::string_view deviceType) {
    return m_db.write(
        [&](SqliteDatabase &tx) { return issueTokenIn(tx, accountId, deviceName, deviceType); });
}

std::string AccountStore::issueTokenIn(SqliteDatabase &tx, std::int64_t accountId,
                                       std::string_view deviceName, std::string_view deviceType) {
    // The full text exists only in this variable and the returned value; the row below receives
    // its digest.
    std::string token = "ztk_" + Crypto::randomToken(32);
    const std::int64_t now = Clock::nowSeconds();
    // ?6 appears twice, so one bound value fills both created_at and last_active and a new device
    // starts with the two equal.
    tx.prepare("INSERT INTO devices(id, account_id, token_hash, name, type, created_at, "
               "last_active) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?6)")
        .bind(1, "dev_" + Crypto::randomFromAlphabet("0123456789abcdef", 16))
        .bind(2, accountId)
        .bind(3, Crypto::sha256Hex(token))
        .bind(4, deviceName)
        .bind(5, deviceType)
        .bind(6, now)
        .run();
    return token;
}

std::optional<Caller> AccountStore::authenticate(std::string_view token) {
    if (token.empty())
        return std::nullopt;
    // Must be the same hash as in issueTokenIn, or no stored token would be found.
    const std::string digest = Crypto::sha256Hex(token);
    const std::int64_t now = Clock::nowSeconds();
    auto found = m_db.read([&](SqliteDatabase &db) -> std::optional<std::pair<Caller, bool>> {
        auto query =
            db.prepare("SELECT id, account_id, last_active FROM devices WHERE token_hash = ?1");
        query.bind(1, digest);
        if (!query.step())
            return std::nullopt;
        // Column 1 is the account and column 0 the device. The flag says whether last_active is
        // due: stored as 1000, it stays untouched at 1029 and is rewritten at 1030.
        return std::pair{Caller{query.integer(1), query.text(0)},
                         now - query.integer(2) >= kActivityGranularity};
    });
    if (!found)
        return std::nullopt;
    // The write comes after the read has ended and only when due, so a token used again within 30
    // s costs a single read.
    if (found->second) {
        m_db.write([&](SqliteDatabase &tx) {
            tx.prepare("UPDATE devices SET last_active = ?1 WHERE id = ?2")
                .bind(1, now)
                .bind(2, found->first.deviceId)
                .run();
        });
    }
    return found->first;
}

bool AccountStore::hasUsername(const std::string &username) {
    return m_db.read([&](SqliteDatabase &db) {
        auto query = db.prepare("SELECT 1 FROM accounts WHERE username = ?1");
        query.bind(1, username);
        return query.step();
    });
}

nlohmann::ordered_json AccountStore::userJson(std::int64_t accountId, const std::string &baseUrl) {
    return m_db.read([&](SqliteDatabase &db) {
        auto query = db.prepare("SELECT username, first_name FROM accounts WHERE id = ?1");
        query.bind(1, accountId);
        nlohmann::ordered_json user = nlohmann::ordered_json::object();
        // An unknown account leaves the object empty instead of raising an error.
        if (query.step()) {
            user["id"] = std::to_string(accountId);
            user["first_name"] = query.text(1);
            user["username"] = query.text(0);
            user["photo_url"] = baseUrl + "/img/avatar/" + query.text(0) + ".png";
        }
        return user;
    });
}

nlohmann::ordered_json AccountStore::devicesJson(const Caller &caller) {
    return m_db.read([&](SqliteDatabase &db) {
        // The id breaks ties between devices with equal last_active, which keeps the order stable.
        // The times shown can lag behind real use by up to the 30 s granularity.
        auto query = db.prepare("SELECT id, name, type, last_active, created_at FROM devices "
                                "WHERE account_id = ?1 ORDER BY last_active DESC, id");
        query.bind(1, caller.accountId);
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        while (query.step()) {
            const std::string id = query.text(0);
            list.push_back({{"device_id", id},
                            {"device_name", query.text(1)},
                            {"device_type", query.text(2)},
                            {"last_active", Clock::isoUtc(query.integer(3))},
                            {"created_at", Clock::isoUtc(query.integer(4))},
                            {"is_current", id == caller.deviceId}});
        }
        return list;
    });
}

bool AccountStore::revokeDevice(const Caller &caller, const std::string &deviceId) {
    return m_db.write([&](SqliteDatabase &tx) {
        // The account condition makes another account's device look the same as a missing one: no
        // row is deleted and the result is false. The caller's current device is not exempt.
        return tx.prepare("DELETE FROM devices WHERE id = ?1 AND account_id = ?2")
                   .bind(1, deviceId)
                   .bind(2, caller.accountId)
                   .run() > 0;
    });
}

void AccountStore::describeDevice(const Caller &caller, std::string_view name,
                                  std::string_view type) {
    // Sets last_active on every call, without the 30 s limit that authenticate applies.
    m_db.write([&](SqliteDatabase &tx) {
        tx.prepare("UPDATE devices SET name = ?1, type = ?2, last_active = ?3 "
                   "WHERE id = ?4 AND account_id = ?5")
            .bind(1, name)
            .bind(2, type)
            .bind(3, Clock::nowSeconds())
            .bind(4, caller.deviceId)
            .bind(5, caller.accountId)
            .run();
    });
}

} // namespace zentu::devserver
