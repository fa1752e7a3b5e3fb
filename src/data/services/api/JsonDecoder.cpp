#include "JsonDecoder.h"

#include <QByteArrayView>
#include <QString>

namespace zentu {

std::optional<JsonDecoder::Json> JsonDecoder::decode(const QByteArray &body) {
    if (!QByteArrayView(body).isValidUtf8() || nestsDeeperThan(body, kMaxDepth))
        return std::nullopt;
    Json parsed = Json::parse(body.cbegin(), body.cend(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

std::optional<JsonDecoder::Json> JsonDecoder::decodeLenient(const QByteArray &body) {
    // The patterns are ASCII, so rewriting bytes equals rewriting the decoded text; the
    // UTF-8 check in decode() still sees every original byte that was not replaced.
    if (!QByteArrayView(body).isValidUtf8())
        return std::nullopt;
    return decode(applyLenientReplacements(body));
}

std::optional<JsonDecoder::Json> JsonDecoder::decodeText(const QString &text) {
    return decode(text.toUtf8());
}

QByteArray JsonDecoder::applyLenientReplacements(QByteArray body) {
    body.replace(QByteArrayLiteral(": Infinity"), QByteArrayLiteral(": 999999"));
    body.replace(QByteArrayLiteral(": -Infinity"), QByteArrayLiteral(": -999999"));
    body.replace(QByteArrayLiteral(": NaN"), QByteArrayLiteral(": null"));
    return body;
}

bool JsonDecoder::nestsDeeperThan(const QByteArray &body, int limit) {
    // nlohmann's parser itself is iterative, but what reads the result recurses; a cheap
    // scan outside strings keeps hostile nesting out altogether.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > limit)
                return true;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace zentu
