#pragma once

#include <httplib.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>

namespace zentu::devserver {

// The checks every request passes before it is routed and before its body is read:
// - the Host it names must be one this server answers to: a web page that rebinds its own
//   name to this machine's address (DNS rebinding) must not reach the demo account;
// - a body must declare its length and fit the limit (a chunked body would be read whole
//   first: cpp-httplib 0.11 applies its payload limit to declared lengths only);
// - /api routes need the client key, judged on the decoded path the router matches.
// A refusal closes the connection after the answer, leaving any body unread.
class RequestGate {
public:
    struct Settings {
        std::string boundHost; // as given to --host
        std::string clientKey;
        size_t maxBody = 0;
    };

    explicit RequestGate(Settings settings);

    httplib::Server::HandlerResponse check(const httplib::Request &request,
                                           httplib::Response &response) const;

    // Whether a Host header value ("name", "name:port", "[v6]:port") names this server.
    bool hostAllowed(const std::string &hostHeader) const;
    // The host part of a Host header value, lower-cased, without brackets; nullopt when it is
    // not a well-formed host[:port].
    static std::optional<std::string> hostName(const std::string &hostHeader);
    static bool isLoopback(const std::string &host);
    static bool isWildcard(const std::string &host);
    static bool isAddress(const std::string &host);

private:
    Settings m_settings;
    bool m_anyAddress = false;
    std::set<std::string> m_names;
};

} // namespace zentu::devserver
