// The client's JSON decoding of service answers: strict UTF-8, the depth limit, and the
// lenient rewrite of Infinity and NaN. Whatever decodes is then walked the way screens and
// records walk it.
#include "JsonDecoder.h"
#include "JsonFields.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

using zentu::JsonDecoder;
using zentu::JsonFields;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto plain = JsonDecoder::decode(body);
    const auto lenient = JsonDecoder::decodeLenient(body);
    // The rewrite only turns words into numbers or null, also inside strings: whatever
    // decodes plainly must decode leniently too.
    if (plain && !lenient)
        __builtin_trap();
    for (const auto *json : {plain ? &*plain : nullptr, lenient ? &*lenient : nullptr}) {
        if (!json)
            continue;
        (void)JsonFields::toVariant(*json);
        (void)JsonFields::toText(*json);
        (void)json->dump(-1, ' ', false, JsonDecoder::Json::error_handler_t::replace);
        if (json->is_object())
            for (auto it = json->begin(); it != json->end(); ++it) {
                (void)JsonFields::textOf(*json, it.key().c_str());
                (void)JsonFields::integerOf(*json, it.key().c_str());
                (void)JsonFields::textListOf(*json, it.key().c_str());
                (void)JsonFields::parseDate(&it.value());
            }
    }
    (void)JsonDecoder::decodeText(QString::fromUtf8(body));
    return 0;
}
