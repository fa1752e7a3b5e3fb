#pragma once

#include <cstdint>
#include <string>

namespace zentu::devserver {

// Tokens that the service's own web pages put in their forms, so that a sign-in is confirmed
// only by someone who loaded the page: another site can make a browser post a form here but
// cannot read the page to learn its token. A token names the form's action and when it
// stops being accepted, under an HMAC with the server's secret; nothing is stored.
class FormTokens {
public:
    static constexpr std::int64_t kLifetimeSeconds = 900;

    explicit FormTokens(std::string secret);

    std::string issue(const std::string &action) const;
    bool verify(const std::string &action, const std::string &token) const;

private:
    std::string mac(const std::string &action, std::int64_t expiry) const;

    std::string m_secret;
};

} // namespace zentu::devserver
