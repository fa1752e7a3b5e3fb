#pragma once

#include <cstdint>
#include <string>

namespace zentu::devserver {

// Who sent an authenticated request: the account the bearer token belongs to and the device
// (session) the token was issued to.
struct Caller {
    std::int64_t accountId = 0;
    std::string deviceId;
};

} // namespace zentu::devserver
