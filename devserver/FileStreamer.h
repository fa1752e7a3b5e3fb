#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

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
    using Ranges = std::vector<std::pair<ssize_t, ssize_t>>;

    static constexpr size_t kChunk = size_t{64} * 1024;
    // Players ask for one range at a time; a few more cost nothing. Each range of a
    // multi-range answer is a part the server writes, so their number is what a single
    // request could make it write.
    static constexpr size_t kMaxRanges = 8;

    // False when the file cannot be opened (nothing is set on the response then). A Range
    // that cannot be served is answered 416 here.
    static bool serve(const httplib::Request &request, httplib::Response &response,
                      const std::string &path, const std::string &mimeType);

    // The requested ranges (cpp-httplib's parse of the Range header, -1 for an open end) as
    // explicit byte positions in a file of `size` bytes: cpp-httplib 0.11 computes wrong
    // lengths for ranges that reach past the end ("bytes=0-999999999", "bytes=-0"). Ranges
    // outside the file are dropped. nullopt when none is left, when more than kMaxRanges
    // were asked for, or when two of them overlap.
    static std::optional<Ranges> normaliseRanges(const Ranges &requested, size_t size);
};

} // namespace zentu::devserver
