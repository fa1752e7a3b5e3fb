#pragma once

#include "DevServerProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

namespace zentu::test {

// A blocking HTTP client for talking to a DevServerProcess from tests: sends the client's
// common headers (the client key as X-API-Token) and, when given, the bearer token. Paths are
// sent exactly as written, so tests control the percent-encoding.
class DevServerHttp {
public:
    struct Reply {
        int status = 0; // 0: no answer at all
        std::string body;
        httplib::Headers headers;

        nlohmann::ordered_json json() const;
        std::string header(const std::string &name) const;
        // A JSON error answer: an object with a non-empty "error" text.
        bool isJsonError() const;
    };

    explicit DevServerHttp(const DevServerProcess &server);

    Reply get(const std::string &path, const std::string &token = {},
              const httplib::Headers &extra = {});
    Reply post(const std::string &path, const std::string &body, const std::string &token = {});
    Reply put(const std::string &path, const std::string &body, const std::string &token = {});
    Reply del(const std::string &path, const std::string &token = {});
    Reply send(const std::string &method, const std::string &path, const std::string &body,
               const std::string &token, const httplib::Headers &extra = {},
               bool withClientKey = true);

    static std::string encode(const std::string &component);

private:
    std::string m_host;
    int m_port;
};

} // namespace zentu::test
