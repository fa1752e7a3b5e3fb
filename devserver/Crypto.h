#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zentu::devserver {

// Secrets and digests. All randomness comes from OpenSSL's CSPRNG: tokens, session ids and
// codes must not be guessable even on a development service, because tests exercise the same
// access rules the real service has.
class Crypto {
public:
    static std::string randomBytes(size_t count);
    // URL-safe Base64 of `bytes` random bytes, without padding.
    static std::string randomToken(size_t bytes);
    static std::string randomFromAlphabet(std::string_view alphabet, size_t length);
    static std::string sha256Hex(std::string_view data);
    static std::string hmacSha256Hex(std::string_view key, std::string_view data);
    static bool constantTimeEquals(std::string_view a, std::string_view b);

    static std::string base64UrlEncode(std::string_view data, bool padding);
    // Accepts the URL-safe and the standard alphabet, with or without padding.
    static std::optional<std::string> base64Decode(std::string_view text);
};

} // namespace zentu::devserver
