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

    // Writes `bytes` to a fresh connection as they are, for as long as the server reads
    // them, and reads the answer until the server closes the connection or `timeoutMs`
    // passes. For requests no HTTP client would send. The status is 0 when nothing came
    // back; `closed` tells whether the server closed the connection.
    struct RawReply : Reply {
        bool closed = false;
    };
    RawReply raw(const std::string &bytes, int timeoutMs = 10000);
    // "Host: 127.0.0.1:PORT", the Host line every raw request needs.
    std::string hostLine() const;

    static std::string encode(const std::string &component);
    // The hidden "form_token" field of one of the server's web pages; empty when none.
    static std::string formToken(const std::string &page);
    // What a person does with a confirmation page: opens it (GET), then presses its button
    // (a form POST carrying the page's token and `fields`, already URL-encoded).
    Reply confirmOnPage(const std::string &path, const std::string &fields = {});

private:
    std::string m_host;
    int m_port;
};

} // namespace zentu::test
