#pragma once

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <optional>

namespace zentu {

// Turns a response body into JSON, or refuses it. Bodies must be strict UTF-8 and nested
// no deeper than kMaxDepth; the lenient form first rewrites the bare Infinity and NaN
// words that some service responses contain.
class JsonDecoder {
public:
    using Json = nlohmann::ordered_json;

    JsonDecoder() = delete;

    // Far beyond any answer the service gives, far below what could exhaust the stack of
    // anything that walks the result.
    static constexpr int kMaxDepth = 128;

    static std::optional<Json> decode(const QByteArray &body);
    // ": Infinity" -> ": 999999", ": -Infinity" -> ": -999999", ": NaN" -> ": null", in
    // that order and with exactly one space, then decode.
    static std::optional<Json> decodeLenient(const QByteArray &body);
    // For a body already turned into text by its declared charset.
    static std::optional<Json> decodeText(const QString &text);

    static QByteArray applyLenientReplacements(QByteArray body);
    static bool nestsDeeperThan(const QByteArray &body, int limit);
};

} // namespace zentu
