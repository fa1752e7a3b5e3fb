#include "FileStreamer.h"

#include "HttpReply.h"

#include <algorithm>
#include <fcntl.h>
#include <httplib.h>
#include <memory>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace zentu::devserver {

static_assert(std::is_same_v<FileStreamer::Ranges, httplib::Ranges>);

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

std::optional<FileStreamer::Ranges> FileStreamer::normaliseRanges(const Ranges &requested,
                                                                  size_t size) {
    if (requested.size() > kMaxRanges)
        return std::nullopt;
    const auto length = ssize_t(size);
    Ranges satisfiable;
    for (const auto &[first, last] : requested) {
        ssize_t from = first, to = last;
        if (from < 0) { // suffix: the last `to` bytes
            if (to <= 0)
                continue;
            from = std::max<ssize_t>(0, length - to);
            to = length - 1;
        } else if (to < 0 || to >= length) {
            to = length - 1;
        }
        if (from >= length || from > to)
            continue;
        satisfiable.emplace_back(from, to);
    }
    if (satisfiable.empty())
        return std::nullopt;
    Ranges ordered = satisfiable;
    std::sort(ordered.begin(), ordered.end());
    for (size_t i = 1; i < ordered.size(); ++i)
        if (ordered[i].first <= ordered[i - 1].second)
            return std::nullopt;
    return satisfiable;
}

bool FileStreamer::serve(const httplib::Request &request, httplib::Response &response,
                         const std::string &path, const std::string &mimeType) {
    auto file = std::make_shared<OpenFile>();
    file->fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (file->fd < 0 || fstat(file->fd, &info) != 0)
        return false;
    response.set_header("Accept-Ranges", "bytes");
    // The request object belongs to cpp-httplib's connection loop and is not const there;
    // its parsed ranges are what the library reads when it writes the answer.
    auto &ranges = const_cast<httplib::Request &>(request).ranges;
    if (!ranges.empty()) {
        const auto served = normaliseRanges(ranges, size_t(info.st_size));
        ranges = served.value_or(Ranges{});
        if (!served) {
            response.set_header("Content-Range", "bytes */" + std::to_string(info.st_size));
            HttpReply::error(response, 416, "Rango no disponible");
            return true;
        }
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
