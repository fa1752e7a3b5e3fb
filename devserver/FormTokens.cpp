/*
 * Issues and checks expiring form tokens without keeping state: a token is its expiry in seconds,
 * a dot and a MAC over action and expiry, so verify() can recompute what issue() signed.
 */
#include "FormTokens.h"

#include "Clock.h"
#include "Crypto.h"

#include <charconv>

namespace zentu::devserver {

FormTokens::FormTokens(std::string secret)
    : m_secret(std::move(secret)) {}

std::string FormTokens::mac(const std::string &action, std::int64_t expiry) const {
    return Crypto::hmacSha256Hex(m_secret, "form:" + action + ":" + std::to_string(expiry));
}

std::string FormTokens::issue(const std::string &action) const {
    const std::int64_t expiry = Clock::nowSeconds() + kLifetimeSeconds;
    return std::to_string(expiry) + "." + mac(action, expiry);
}

bool FormTokens::verify(const std::string &action, const std::string &token) const {
    const auto dot = token.find('.');
    if (dot == std::string::npos)
        return false;
    std::int64_t expiry = 0;
    // The whole text before the dot must be a number, so "12x" is refused; an expiry equal to the
    // current second still passes.
    const auto [end, ec] = std::from_chars(token.data(), token.data() + dot, expiry);
    if (ec != std::errc() || end != token.data() + dot || expiry < Clock::nowSeconds())
        return false;
    return Crypto::constantTimeEquals(token.substr(dot + 1), mac(action, expiry));
}

} // namespace zentu::devserver
