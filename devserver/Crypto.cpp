/*
 * Wraps OpenSSL's random generator, SHA-256 and HMAC, and adds hex and Base64 text forms. The
 * random helpers all draw from randomBytes(), which throws when the generator fails, so no caller
 * goes on with bytes that were never filled. Digests come out as lowercase hex. The class holds no
 * state, so calls may come in any order.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <stdexcept>

namespace zentu::devserver {

namespace {
// Writes the high half of each byte first and keeps leading zeros: byte 10 becomes "0a", so the
// text is always twice as long as the data.
std::string toHex(const unsigned char *data, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        hex.push_back(kDigits[data[i] >> 4]);
        hex.push_back(kDigits[data[i] & 0xF]);
    }
    return hex;
}
} // namespace

std::string Crypto::randomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), int(count)) != 1)
        throw std::runtime_error("RAND_bytes failed");
    return bytes;
}

// The text is longer than the byte count: 32 bytes make 43 characters.
std::string Crypto::randomToken(size_t bytes) {
    return base64UrlEncode(randomBytes(bytes), false);
}

// The alphabet needs 1 to 256 symbols: an empty one would divide by zero, and with more than 256
// the limit would be 0 and the loop would never end. With 36 symbols the limit is 252, so bytes
// 252 to 255 are thrown away; otherwise the first four symbols would come up more often.
std::string Crypto::randomFromAlphabet(std::string_view alphabet, size_t length) {
    std::string result;
    result.reserve(length);
    // Rejection sampling keeps every symbol equally likely.
    const unsigned limit = 256 - (256 % unsigned(alphabet.size()));
    while (result.size() < length) {
        // Over half of all byte values pass the limit for any allowed alphabet, so a batch of
        // twice the length is usually enough. The outer loop draws again if it is not.
        for (const char c : randomBytes(length * 2)) {
            const unsigned value = static_cast<unsigned char>(c);
            if (value < limit && result.size() < length)
                result.push_back(alphabet[value % alphabet.size()]);
        }
    }
    return result;
}

std::string Crypto::sha256Hex(std::string_view data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(data.data()), data.size(), digest);
    return toHex(digest, sizeof digest);
}

std::string Crypto::hmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC reports the digest size in `length`, here 32 of the buffer's bytes, and only those are
    // turned into hex.
    HMAC(EVP_sha256(), key.data(), int(key.size()),
         reinterpret_cast<const unsigned char *>(data.data()), data.size(), digest, &length);
    return toHex(digest, length);
}

bool Crypto::constantTimeEquals(std::string_view a, std::string_view b) {
    // Lengths must match first because CRYPTO_memcmp reads a.size() bytes from both sides. Its
    // running time does not depend on where the contents differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Crypto::base64UrlEncode(std::string_view data, bool padding) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    // Takes whole groups of three bytes, 24 bits, as four symbols of 6 bits each. The cast to
    // unsigned char stops bytes above 127 from being sign-extended.
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = unsigned(static_cast<unsigned char>(data[i])) << 16 |
                           unsigned(static_cast<unsigned char>(data[i + 1])) << 8 |
                           unsigned(static_cast<unsigned char>(data[i + 2]));
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63],
                kAlphabet[v & 63]};
    }
    // One leftover byte gives two symbols and two leftover bytes give three, with zero bits
    // filling the last. "M" becomes "TQ", or "TQ==" with padding; "Ma" becomes "TWE" or "TWE=".
    if (const size_t rest = data.size() - i; rest > 0) {
        unsigned v = unsigned(static_cast<unsigned char>(data[i])) << 16;
        if (rest == 2)
            v |= unsigned(static_cast<unsigned char>(data[i + 1])) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        if (rest == 2)
            out += kAlphabet[(v >> 6) & 63];
        if (padding)
            out.append(rest == 1 ? 2 : 1, '=');
    }
    return out;
}

// Returns nullopt for a character outside both alphabets, including spaces and a '=' in the
// middle. Empty input is valid and gives an empty string.
std::optional<std::string> Crypto::base64Decode(std::string_view text) {
    while (!text.empty() && text.back() == '=')
        text.remove_suffix(1);
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '-' || c == '+')
            value = 62;
        else if (c == '_' || c == '/')
            value = 63;
        else
            return std::nullopt;
        // Old bits drop off the top of the unsigned buffer without harm, since at most 12 of its
        // low bits are still needed.
        buffer = (buffer << 6) | unsigned(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((buffer >> bits) & 0xFF));
        }
    }
    // A single symbol left over after groups of four holds 6 bits, too few for a byte, so the text
    // cannot be complete. Leftovers of 4 or 2 bits are normal, as after "TQ" or "TWE".
    if (bits >= 6)
        return std::nullopt;
    return out;
}

} // namespace zentu::devserver
