#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zentu::devserver {

// Rules for the texts clients send: names shown to people (devices, profiles) and the fields
// stored on their behalf. All of them are UTF-8.
class TextChecks {
public:
    TextChecks() = delete;

    static bool isValidUtf8(std::string_view text);
    // False when `text` is not valid UTF-8 or holds a control character (C0, DEL, C1), a line
    // or paragraph separator, or an invisible direction mark or override: a name with those
    // can hide or reorder what is shown around it.
    static bool isPrintable(std::string_view text);
    // At most `maxBytes` bytes of `text`, never splitting a character (for valid UTF-8).
    static std::string cutToBytes(std::string_view text, size_t maxBytes);
    // Without leading and trailing spaces, tabs and line breaks.
    static std::string trimmed(std::string_view text);
};

} // namespace zentu::devserver
