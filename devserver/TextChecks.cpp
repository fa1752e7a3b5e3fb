#include "TextChecks.h"

#include <cstdint>

namespace zentu::devserver {

namespace {
// Decodes the character at `pos`; on a malformed sequence returns false. `length` is its
// size in bytes.
bool decodeAt(std::string_view text, size_t pos, char32_t &code, size_t &length) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        code = lead;
        length = 1;
        return true;
    }
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        code = lead & 0x1Fu;
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        code = lead & 0x0Fu;
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        code = lead & 0x07u;
        length = 4;
        minimum = 0x10000;
    } else {
        return false;
    }
    if (text.size() - pos < length)
        return false;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0u) != 0x80u)
            return false;
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, UTF-16 surrogates and values past Unicode are not characters.
    return code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

bool isHidden(char32_t code) {
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return true;
    // Arabic letter mark, left-to-right and right-to-left marks, line and paragraph
    // separators, embeddings and overrides, isolates.
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}
} // namespace

bool TextChecks::isValidUtf8(std::string_view text) {
    char32_t code = 0;
    size_t length = 0;
    for (size_t pos = 0; pos < text.size(); pos += length)
        if (!decodeAt(text, pos, code, length))
            return false;
    return true;
}

bool TextChecks::isPrintable(std::string_view text) {
    char32_t code = 0;
    size_t length = 0;
    for (size_t pos = 0; pos < text.size(); pos += length)
        if (!decodeAt(text, pos, code, length) || isHidden(code))
            return false;
    return true;
}

std::string TextChecks::cutToBytes(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return std::string(text);
    size_t end = maxBytes;
    // Back off continuation bytes to the start of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u)
        --end;
    return std::string(text.substr(0, end));
}

std::string TextChecks::trimmed(std::string_view text) {
    static constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

} // namespace zentu::devserver
