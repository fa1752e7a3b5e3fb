/*
 * Prints a plain-text line for a served request, timed from a start point kept per thread, so
 * markStart() and write() must run on the same thread, in that order.
 */
#include "RequestLog.h"

#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <mutex>

namespace zentu::devserver {

namespace {
thread_local std::chrono::steady_clock::time_point t_started;
std::mutex g_outputMutex;

} // namespace

std::string RequestLog::loggedPath(const std::string &target) {
    std::string path = target.substr(0, target.find('?'));
    // Everything after the prefix goes, so "/qr/abc/confirm" is logged as "/qr/…".
    if (path.rfind("/qr/", 0) == 0)
        return "/qr/…";
    if (path.size() > 160)
        path = path.substr(0, 160) + "…";
    // The cast matters where char is signed: without it the bytes of UTF-8 letters, 0x80 and up,
    // would count as negative and turn into '?'.
    for (char &c : path)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    return path;
}

void RequestLog::markStart() {
    t_started = std::chrono::steady_clock::now();
}

void RequestLog::write(const httplib::Request &request, const httplib::Response &response) {
    const double millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t_started)
            .count();
    const std::string length = response.get_header_value("Content-Length");
    std::lock_guard lock(g_outputMutex);
    std::printf("%s %s %d %s %.1f ms\n", request.method.c_str(), loggedPath(request.target).c_str(),
                response.status, length.empty() ? "-" : length.c_str(), millis);
    std::fflush(stdout);
}

} // namespace zentu::devserver
