#pragma once

#include "Caller.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zentu::devserver {

class SqliteDatabase;

// Accounts and their access tokens. Every token is a device (a signed-in session): revoking the
// device deletes the token's only trace, its SHA-256 digest, so the token stops working at once.
class AccountStore {
public:
    explicit AccountStore(SqliteDatabase &db);

    std::int64_t ensureAccount(const std::string &username, const std::string &firstName);

    // Issues a fresh token on a new device of the account and returns the token's text, which
    // is never stored.
    std::string issueToken(std::int64_t accountId, std::string_view deviceName,
                           std::string_view deviceType);
    // Same, inside a transaction the caller already holds.
    static std::string issueTokenIn(SqliteDatabase &tx, std::int64_t accountId,
                                    std::string_view deviceName, std::string_view deviceType);

    std::optional<Caller> authenticate(std::string_view token);
    bool hasUsername(const std::string &username);

    // The "user" object the client reads: first_name, username, photo_url.
    nlohmann::ordered_json userJson(std::int64_t accountId, const std::string &baseUrl);
    nlohmann::ordered_json devicesJson(const Caller &caller);
    // Only a device of the caller's own account can be revoked; false when there is none.
    bool revokeDevice(const Caller &caller, const std::string &deviceId);
    void describeDevice(const Caller &caller, std::string_view name, std::string_view type);

private:
    SqliteDatabase &m_db;
};

} // namespace zentu::devserver
