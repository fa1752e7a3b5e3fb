#pragma once

#include <memory>

namespace zentu {

class TokenStore;

// Test-only access to the process-wide client. Nothing in the shipped program includes
// this header.
class ApiServiceTesting {
public:
    ApiServiceTesting() = delete;

    // Replaces where the client keeps the access token (e.g. a MemoryTokenStore, or a
    // KeychainTokenStore under a test service name).
    static void setTokenStore(std::unique_ptr<TokenStore> store);
    static void clearCaptionCache();
};

} // namespace zentu
