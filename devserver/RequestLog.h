#pragma once

#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace zentu::devserver {

// One line per request on standard output: method, path, status, size, time. The query string
// is left out and so are the QR session segments, because they carry download tokens, session
// ids and codes; bearer tokens are headers and never logged.
class RequestLog {
public:
    // Marks the start of a request on the thread that serves it.
    static void markStart();
    static void write(const httplib::Request &request, const httplib::Response &response);
    // The path of a request target as logged: no query, no QR session, no control bytes.
    static std::string loggedPath(const std::string &target);
};

} // namespace zentu::devserver
