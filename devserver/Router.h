#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace zentu::devserver {

// Matches requests on the raw request target, one path segment at a time, and decodes each
// segment exactly once. cpp-httplib's own routing matches the decoded path, where an
// identifier such as a percent-encoded URL ("https%3A%2F%2F...") would already have turned
// into several segments.
class Router {
public:
    using Params = std::vector<std::string>;
    using Handler =
        std::function<void(const httplib::Request &, httplib::Response &, const Params &)>;

    // `pattern` is a path whose segments are literals or ":name" placeholders, e.g.
    // "/api/user/profiles/:id/history/:key". A trailing "/" is ignored.
    void add(const std::string &method, const std::string &pattern, Handler handler);
    // Runs the matching handler, or answers 404 (no such path) or 405 (path without that
    // method) with a JSON error.
    void dispatch(const httplib::Request &request, httplib::Response &response) const;

    // The decoded segments of a request target's path; nullopt for a malformed escape.
    static std::optional<std::vector<std::string>> splitTarget(const std::string &target);
    static std::optional<std::string> percentDecode(const std::string &text);

private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;
        Handler handler;
    };

    static bool matches(const Route &route, const std::vector<std::string> &segments,
                        Params &params);

    std::vector<Route> m_routes;
};

} // namespace zentu::devserver
