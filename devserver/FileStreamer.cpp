#include "FileStreamer.h"

#include "HttpReply.h"

#include <algorithm>
#include <fcntl.h>
#include <httplib.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zentu::devserver {

namespace {
// Closes the descriptor when the last provider callback is gone.
struct OpenFile {
    int fd = -1;
    ~OpenFile() {
        if (fd >= 0)
            close(fd);
    }
};
} // namespace

bool FileStreamer::normaliseRanges(const httplib::Request &request, size_t size) {
    // The request object belongs to cpp-httplib's connection loop and is not const there;
    // rewriting its parsed ranges before the response is written is what the library reads.
    auto &ranges = const_cast<httplib::Request &>(request).ranges;
    httplib::Ranges satisfiable;
    for (const auto &[first, last] : ranges) {
        ssize_t from = first, to = last;
        if (from < 0) { // suffix: the last `to` bytes
            if (to <= 0)
                continue;
            from = std::max<ssize_t>(0, ssize_t(size) - to);
            to = ssize_t(size) - 1;
        } else if (to < 0 || to >= ssize_t(size)) {
            to = ssize_t(size) - 1;
        }
        if (from >= ssize_t(size) || from > to)
            continue;
        satisfiable.emplace_back(from, to);
    }
    const bool ok = ranges.empty() || !satisfiable.empty();
    ranges = ok ? satisfiable : httplib::Ranges{};
    return ok;
}

bool FileStreamer::serve(const httplib::Request &request, httplib::Response &response,
                         const std::string &path, const std::string &mimeType) {
    auto file = std::make_shared<OpenFile>();
    file->fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (file->fd < 0 || fstat(file->fd, &info) != 0)
        return false;
    response.set_header("Accept-Ranges", "bytes");
    if (!normaliseRanges(request, size_t(info.st_size))) {
        response.set_header("Content-Range", "bytes */" + std::to_string(info.st_size));
        HttpReply::error(response, 416, "Rango no disponible");
        return true;
    }
    response.set_content_provider(
        size_t(info.st_size), mimeType,
        [file](size_t offset, size_t length, httplib::DataSink &sink) {
            std::vector<char> buffer(std::min(length, kChunk));
            // pread: several ranges of one file may be in flight on different threads.
            const ssize_t count = pread(file->fd, buffer.data(), buffer.size(), off_t(offset));
            if (count <= 0)
                return false;
            return sink.write(buffer.data(), size_t(count));
        },
        [file](bool) {});
    return true;
}

} // namespace zentu::devserver
