/*
 * Hands a request to the first added route whose path and method both fit, and answers with an
 * error when there is none. Patterns and targets are cut at '/' by the same helper; target
 * segments are decoded only after the cut, so an encoded slash stays inside its segment. Routes
 * are tried in the order they were added, which decides the winner when a literal and a
 * placeholder fit the same path.
 */
#include "Router.h"

#include "HttpReply.h"

#include <httplib.h>

namespace zentu::devserver {

namespace {
// Starts at 1 to skip the leading '/' and drops one empty last segment: "/a/b/" gives "a" and "b",
// "/" gives nothing, while "/a//b" keeps its empty middle segment.
std::vector<std::string> splitRaw(const std::string &path) {
    std::vector<std::string> segments;
    size_t start = 1;
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        segments.push_back(
            path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (!segments.empty() && segments.back().empty())
        segments.pop_back();
    return segments;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<std::string> Router::percentDecode(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must be present: "%41" (size 3) passes at i = 0 and becomes 'A', "%4" (size
        // 2) is refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.push_back(char(high * 16 + low));
        i += 2;
    }
    return out;
}

std::optional<std::vector<std::string>> Router::splitTarget(const std::string &target) {
    const std::string path = target.substr(0, target.find('?'));
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    std::vector<std::string> segments;
    for (const std::string &raw : splitRaw(path)) {
        auto decoded = percentDecode(raw);
        if (!decoded)
            return std::nullopt;
        segments.push_back(std::move(*decoded));
    }
    return segments;
}

void Router::add(const std::string &method, const std::string &pattern, Handler handler) {
    m_routes.push_back({method, splitRaw(pattern), std::move(handler)});
}

bool Router::matches(const Route &route, const std::vector<std::string> &segments, Params &params) {
    if (route.segments.size() != segments.size())
        return false;
    params.clear();
    for (size_t i = 0; i < segments.size(); ++i) {
        const std::string &expected = route.segments[i];
        if (!expected.empty() && expected.front() == ':') {
            // A placeholder needs some text, so "/x/:id/y" does not match "/x//y".
            if (segments[i].empty())
                return false;
            params.push_back(segments[i]);
        } else if (expected != segments[i]) {
            return false;
        }
    }
    return true;
}

void Router::dispatch(const httplib::Request &request, httplib::Response &response) const {
    const auto segments = splitTarget(request.target);
    if (!segments) {
        HttpReply::error(response, 400, "Ruta mal formada");
        return;
    }
    // HEAD is looked up as GET, so a route added under "HEAD" would not be reached.
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    std::string allowed;
    Params params;
    for (const Route &route : m_routes) {
        if (!matches(route, *segments, params))
            continue;
        if (route.method == method) {
            route.handler(request, response, params);
            return;
        }
        // The path fits but the method does not. The search goes on because a later route may
        // serve the method; until then the methods pile up for the Allow header, e.g. "GET, POST".
        allowed += (allowed.empty() ? "" : ", ") + route.method;
    }
    if (!allowed.empty()) {
        response.set_header("Allow", allowed);
        HttpReply::error(response, 405, "Método no permitido");
        return;
    }
    HttpReply::error(response, 404, "Recurso no encontrado");
}

} // namespace zentu::devserver
