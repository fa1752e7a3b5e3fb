#pragma once

#include "JsonAnswer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zentu::devserver {

class SqliteDatabase;

// Viewer profiles of an account: at most five, at most one of them for kids. Every query is
// scoped by the account, so another account's profile reads as missing.
class ProfileStore {
public:
    struct Seed {
        std::string name;
        std::string avatar;
        bool isKids = false;
    };

    static constexpr int kMaxProfiles = 5;

    explicit ProfileStore(SqliteDatabase &db);

    void ensureProfiles(std::int64_t accountId, const std::vector<Seed> &seeds);
    bool owns(std::int64_t accountId, const std::string &profileId);

    JsonAnswer list(std::int64_t accountId);
    // `body` is the client's JSON: "name", "avatar", "is_kids".
    JsonAnswer create(std::int64_t accountId, const nlohmann::ordered_json &body);
    JsonAnswer update(std::int64_t accountId, const std::string &profileId,
                      const nlohmann::ordered_json &body);
    JsonAnswer remove(std::int64_t accountId, const std::string &profileId);

    static bool isKnownAvatar(const std::string &avatar);

private:
    SqliteDatabase &m_db;
};

} // namespace zentu::devserver
