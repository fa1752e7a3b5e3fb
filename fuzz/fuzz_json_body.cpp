// The development service's checks of JSON bodies before anything is stored: depth, shape,
// the history entry and watchlist title forms with their limits, and the text rules for
// names. What passes must stay within the limits when written out and read back.
#include "JsonBody.h"
#include "LibraryEntries.h"
#include "TextChecks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace zentu::devserver;

namespace {
void checkText(const std::string &text) {
    const bool valid = TextChecks::isValidUtf8(text);
    if (TextChecks::isPrintable(text) && !valid)
        __builtin_trap();
    for (const size_t limit : {size_t{0}, size_t{1}, size_t{7}, size_t{80}}) {
        const std::string cut = TextChecks::cutToBytes(text, limit);
        if (cut.size() > limit && text.size() > limit)
            __builtin_trap();
        if (valid && !TextChecks::isValidUtf8(cut))
            __builtin_trap();
    }
    (void)TextChecks::trimmed(text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    checkText(std::string(text));
    std::string error;
    const auto body = JsonBody::parseObject(text, error);
    if (!body) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    if (JsonBody::depthOf(*body) > JsonBody::kMaxDepth)
        __builtin_trap();
    if (const auto entry = LibraryEntries::history(*body, error)) {
        const std::string stored = entry->dump();
        if (!LibraryEntries::isSendable(stored, LibraryEntries::kMaxHistoryEntryBytes))
            __builtin_trap();
    }
    std::string mediaId;
    if (const auto item = LibraryEntries::watchlistItem(*body, mediaId, error)) {
        const std::string stored = item->dump();
        if (mediaId.empty() ||
            !LibraryEntries::isSendable(stored, LibraryEntries::kMaxWatchlistEntryBytes))
            __builtin_trap();
    }
    for (auto it = body->begin(); it != body->end(); ++it)
        if (it->is_string())
            checkText(it->get<std::string>());
    return 0;
}
