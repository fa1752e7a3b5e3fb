/*
 * Writes JSON answers and reads the request parts that routes share. The writers go through
 * json(), except when an answer brings its text already serialised. The readers return an empty
 * string or the given fallback when there is nothing usable, but intParam() writes the 400 itself,
 * so its caller must stop on nullopt.
 */
#include "HttpReply.h"

#include <charconv>
#include <httplib.h>

namespace zentu::devserver {

void HttpReply::json(httplib::Response &response, int status, const nlohmann::ordered_json &body) {
    response.status = status;
    // Invalid UTF-8 is replaced while dumping; the default handler would throw instead.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

void HttpReply::answer(httplib::Response &response, const JsonAnswer &answer) {
    if (!answer.text.empty()) {
        response.status = answer.status;
        response.set_content(answer.text, "application/json; charset=utf-8");
        return;
    }
    json(response, answer.status, answer.body);
}

void HttpReply::error(httplib::Response &response, int status, const std::string &message) {
    json(response, status, {{"success", false}, {"error", message}});
}

std::string HttpReply::bearerToken(const httplib::Request &request) {
    const std::string header = request.get_header_value("Authorization");
    static const std::string kPrefix = "Bearer ";
    // The prefix is matched case-sensitively, and a header holding nothing after it counts as no
    // token.
    if (header.size() <= kPrefix.size() || header.compare(0, kPrefix.size(), kPrefix) != 0)
        return {};
    return header.substr(kPrefix.size());
}

std::string HttpReply::baseUrl(const httplib::Request &request, const std::string &fallback) {
    const std::string host = request.get_header_value("Host");
    if (host.empty() || host.size() > 255)
        return fallback;
    // Host is the client's text and ends up in links, so one character outside this set drops it
    // whole: "localhost:8080" passes, "a/b" gives the fallback.
    for (const char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                        c == ']';
        if (!ok)
            return fallback;
    }
    return "http://" + host;
}

std::optional<int> HttpReply::intParam(const httplib::Request &request, httplib::Response &response,
                                       const char *name, int fallback, int min, int max) {
    if (!request.has_param(name))
        return fallback;
    const std::string text = request.get_param_value(name);
    int value = 0;
    // from_chars stops at the first character it cannot use, so the end check refuses "12abc"; an
    // empty value fails through `ec`.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        error(response, 400,
              std::string("Parámetro ") + name + " no válido: se esperaba un número entre " +
                  std::to_string(min) + " y " + std::to_string(max));
        return std::nullopt;
    }
    return value;
}

// Both quote characters are escaped too, so the result also fits inside a quoted attribute value.
std::string HttpReply::htmlEscape(const std::string &text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

} // namespace zentu::devserver
