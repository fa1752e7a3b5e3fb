// Range headers as cpp-httplib parses them and as the file routes bound them: at most a few
// ranges, none overlapping, each inside the file.
#include "FileStreamer.h"

#include <httplib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using namespace zentu::devserver;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 4)
        return 0;
    std::uint32_t fileSize = 0;
    std::memcpy(&fileSize, data, sizeof fileSize);
    fileSize %= 1U << 24;
    const std::string header(reinterpret_cast<const char *>(data) + 4, size - 4);
    httplib::Ranges parsed;
    if (!httplib::detail::parse_range_header(header, parsed))
        return 0;
    const auto served = FileStreamer::normaliseRanges(parsed, fileSize);
    if (!served)
        return 0;
    if (served->empty() || served->size() > FileStreamer::kMaxRanges)
        __builtin_trap();
    auto ordered = *served;
    std::sort(ordered.begin(), ordered.end());
    for (size_t i = 0; i < ordered.size(); ++i) {
        const auto [first, last] = ordered[i];
        if (first < 0 || first > last || last >= ssize_t(fileSize))
            __builtin_trap();
        if (i > 0 && first <= ordered[i - 1].second)
            __builtin_trap();
    }
    return 0;
}
