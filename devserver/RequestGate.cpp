/*
 * Decides before routing whether a request may go on. The constructor collects the host names this
 * server answers to, and check() then tests, in order, the Host header, the declared body length
 * and, for /api paths, the client key. The first failed test answers through refuse() and ends the
 * request; otherwise it is left to the router.
 */
#include "RequestGate.h"

#include "Crypto.h"
#include "GuardedHttpServer.h"
#include "HttpReply.h"
#include "RequestLog.h"
#include "Router.h"

#include <algorithm>
#include <arpa/inet.h>
#include <charconv>
#include <netinet/in.h>
#include <unistd.h>

namespace zentu::devserver {

namespace {
using HandlerResponse = httplib::Server::HandlerResponse;

// The unsigned char parameter matters: tolower is undefined for negative values, which plain char
// can hold.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The whole text must be a number: "80x" stops early and is refused, as is an empty text.
// from_chars accepts a minus sign, hence the lower bound.
bool isPort(std::string_view text) {
    int port = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && port >= 0 &&
           port <= 65535;
}

// Has no capitals because hostName lowers the text first.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

// Handled tells httplib that the response is complete, so no route runs after it.
HandlerResponse refuse(httplib::Response &response, int status, const std::string &message) {
    HttpReply::error(response, status, message);
    GuardedHttpServer::closeAfterAnswer();
    return HandlerResponse::Handled;
}
} // namespace

RequestGate::RequestGate(Settings settings)
    : m_settings(std::move(settings)) {
    // hostName cannot parse "::" or an empty host, so those keep their raw form, which isWildcard
    // recognises.
    const std::string bound = hostName(m_settings.boundHost).value_or(m_settings.boundHost);
    m_names.insert(bound);
    if (isWildcard(bound)) {
        // Reached through any of this machine's addresses, or its own name.
        m_anyAddress = true;
        m_names.insert("localhost");
        char name[256] = {};
        // Passing one byte less than the zeroed buffer holds keeps the name terminated even if it
        // is cut short.
        if (gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') {
            m_names.insert(lowered(name));
            m_names.insert(lowered(name) + ".local");
        }
    } else if (isLoopback(bound)) {
        m_names.insert("localhost");
    }
}

bool RequestGate::isWildcard(const std::string &host) {
    return host.empty() || host == "0.0.0.0" || host == "::";
}

bool RequestGate::isAddress(const std::string &host) {
    in6_addr v6{};
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 ||
           inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

bool RequestGate::isLoopback(const std::string &host) {
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return lowered(host) == "localhost";
}

// Strips the port and lowers the name: "Example:8080" gives "example" and "[::1]:80" gives "::1".
// Malformed input gives nullopt.
std::optional<std::string> RequestGate::hostName(const std::string &hostHeader) {
    std::string_view text = hostHeader;
    std::string name;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        name = std::string(text.substr(1, close - 1));
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty() && (rest.front() != ':' || !isPort(rest.substr(1))))
            return std::nullopt;
        name = lowered(name);
        in6_addr v6{};
        return inet_pton(AF_INET6, name.c_str(), &v6) == 1 ? std::optional(name) : std::nullopt;
    }
    // Outside brackets the first colon must start a port, so a bare "::1" is refused.
    const auto colon = text.find(':');
    if (colon != std::string_view::npos && !isPort(text.substr(colon + 1)))
        return std::nullopt;
    name = lowered(std::string(text.substr(0, colon)));
    // 253 is the longest a DNS name can be in text form.
    if (name.empty() || name.size() > 253 ||
        !std::all_of(name.begin(), name.end(), isNameCharacter))
        return std::nullopt;
    return name;
}

bool RequestGate::hostAllowed(const std::string &hostHeader) const {
    const auto name = hostName(hostHeader);
    if (!name)
        return false;
    // An address cannot be rebound; a name can, so only our own names are taken.
    return m_names.count(*name) > 0 || (m_anyAddress && isAddress(*name));
}

HandlerResponse RequestGate::check(const httplib::Request &request,
                                   httplib::Response &response) const {
    // Both calls come before the first test, so they also happen for requests that are refused.
    GuardedHttpServer::allowBody();
    RequestLog::markStart();
    // A repeated Host header is refused, since it would leave open which value counts.
    if (request.get_header_value_count("Host") != 1 ||
        !hostAllowed(request.get_header_value("Host")))
        return refuse(response, 421, "Este servidor no atiende a ese nombre de host");

    // Such a body declares no total length that could be compared with maxBody in advance.
    if (request.has_header("Transfer-Encoding"))
        return refuse(response, 411, "El cuerpo de la petición debe indicar su longitud");
    if (request.has_header("Content-Length")) {
        const std::string declared = request.get_header_value("Content-Length");
        size_t length = 0;
        const auto [end, ec] =
            std::from_chars(declared.data(), declared.data() + declared.size(), length);
        // from_chars takes no sign for an unsigned type and reports overflow, so "-1", "12abc" and
        // numbers too large for size_t all end here. A length equal to maxBody still passes below.
        if (request.get_header_value_count("Content-Length") != 1 || ec != std::errc() ||
            end != declared.data() + declared.size() || declared.empty())
            return refuse(response, 400, "Cabecera Content-Length no válida");
        if (length > m_settings.maxBody)
            return refuse(response, 413, "El cuerpo de la petición es demasiado grande");
    }

    // The same decoding the router matches on, so "/%61pi/..." is an /api route here too.
    const auto segments = Router::splitTarget(request.target);
    // Only paths whose first segment is exactly "api" need the key. The comparison takes constant
    // time so that its duration does not tell how much of a key matched.
    if (segments && !segments->empty() && segments->front() == "api" &&
        !Crypto::constantTimeEquals(request.get_header_value("X-API-Token"), m_settings.clientKey))
        return refuse(response, 401, "Clave de cliente no válida");
    return HandlerResponse::Unhandled;
}

} // namespace zentu::devserver
