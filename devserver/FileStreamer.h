#pragma once

#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace zentu::devserver {

// Serves a file through a content provider: cpp-httplib answers Range requests from it (206,
// Content-Range) while the file is read in small chunks, so a streamed clip never sits whole
// in memory.
class FileStreamer {
public:
    static constexpr size_t kChunk = size_t{64} * 1024;

    // False when the file cannot be opened (nothing is set on the response then). A Range
    // that lies outside the file is answered 416 here.
    static bool serve(const httplib::Request &request, httplib::Response &response,
                      const std::string &path, const std::string &mimeType);

private:
    // cpp-httplib 0.11 computes wrong lengths for ranges that reach past the end of the
    // content ("bytes=0-999999999", "bytes=-0"); rewrites them as explicit, clamped byte
    // positions, or returns false when none of them is satisfiable.
    static bool normaliseRanges(const httplib::Request &request, size_t size);
};

} // namespace zentu::devserver
