#pragma once

#include "JsonAnswer.h"

#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace zentu::devserver {

// Reading requests and writing JSON answers the same way on every route.
class HttpReply {
public:
    static void json(httplib::Response &response, int status, const nlohmann::ordered_json &body);
    static void answer(httplib::Response &response, const JsonAnswer &answer);
    static void error(httplib::Response &response, int status, const std::string &message);

    // The token of an "Authorization: Bearer ..." header, or empty.
    static std::string bearerToken(const httplib::Request &request);
    // "http://" and the Host the client used, so absolute links point where it connected.
    static std::string baseUrl(const httplib::Request &request, const std::string &fallback);
    // Integer query value; `fallback` when absent. Answers 400 and returns nullopt when the
    // value is not a whole number within [min, max].
    static std::optional<int> intParam(const httplib::Request &request, httplib::Response &response,
                                       const char *name, int fallback, int min, int max);
    static std::string htmlEscape(const std::string &text);
};

} // namespace zentu::devserver
