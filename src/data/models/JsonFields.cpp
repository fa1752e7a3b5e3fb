/*
 * Holds the conversions between JSON values and Qt types that the records build on. Readers report
 * a missing or unsuitable value as absent, leaving the caller to pick the default, except for
 * parseDate, which falls back to the current time. Writers turn absent text into null, which
 * textOf reads back as absent.
 */
#include "JsonFields.h"

#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <limits>

namespace zentu {

namespace {

// The explicit length keeps text that contains a NUL character whole.
QString fromStd(const std::string &text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Beyond this a count cannot be a date QDateTime represents sensibly; reading it as "now"
// is what an unreadable date gets anyway.
constexpr double kMaxEpochMillis = 8.64e15;
// Tells the two units apart: 1714557600 is taken as seconds and lands in May 2024, and
// 1714557600000 as milliseconds gives the same moment. Negative counts are below the threshold, so
// they are always seconds.
constexpr double kMillisThreshold = 200000000000.0;

QDateTime fromEpochCount(double count) {
    // Must come before the range check: NaN fails every comparison, so it would slip through to
    // the integer cast, whose result is then undefined.
    if (!std::isfinite(count))
        return QDateTime::currentDateTime();
    const double millis = count > kMillisThreshold ? count : count * 1000.0;
    if (std::fabs(millis) > kMaxEpochMillis)
        return QDateTime::currentDateTime();
    // Fractions of a second survive, since scaling comes first: 1.5 seconds becomes 1500 ms.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::trunc(millis)));
}

} // namespace

QString JsonFields::toText(const Json &value) {
    if (value.is_string())
        return fromStd(value.get_ref<const std::string &>());
    // Unsigned is tested first because is_number_integer is also true for unsigned values, and
    // those above the signed 64-bit maximum would come out wrong.
    if (value.is_number_unsigned())
        return QString::number(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return QString::number(value.get<std::int64_t>());
    // Reals, booleans, null and containers: the writer's own text is what a reader of the
    // original service would have seen.
    return fromStd(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<QString> JsonFields::textOf(const Json &object, const char *key) {
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    // Null counts as absent here, otherwise toText would hand callers the word "null". An empty
    // string is still a present value.
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return toText(*it);
}

std::optional<int> JsonFields::integerOf(const Json &object, const char *key) {
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    // The range is checked before narrowing, so 3000000000 is absent rather than a wrapped number.
    // The real 3.0 and the text "3" are absent too.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(value);
    }
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value);
    }
    return std::nullopt;
}

std::optional<QStringList> JsonFields::textListOf(const Json &object, const char *key) {
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array())
        return std::nullopt;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(it->size()));
    // Nothing is skipped, so positions match the JSON list; a null element becomes the text
    // "null".
    for (const auto &element : *it)
        texts.append(toText(element));
    return texts;
}

bool JsonFields::isTrue(const Json &object, const char *key) {
    if (!object.is_object())
        return false;
    const auto it = object.find(key);
    // The type test guards get, which throws on a value that is not a boolean.
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

JsonFields::Json JsonFields::fromText(const QString &text) {
    return Json(text.toStdString());
}

JsonFields::Json JsonFields::fromText(const std::optional<QString> &text) {
    return text ? fromText(*text) : Json(nullptr);
}

JsonFields::Json JsonFields::fromTextList(const QStringList &texts) {
    Json list = Json::array();
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

QDateTime JsonFields::parseIsoDate(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDateTime();
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    // Position 10 is the separator right after a yyyy-MM-dd date; the size test keeps at(10)
    // within the text.
    if (!parsed.isValid() && trimmed.size() > 10 && trimmed.at(10) == u' ') {
        // "2024-05-01 10:00:00" is common in service dumps and is accepted by most readers.
        QString withT = trimmed;
        withT[10] = u'T';
        parsed = QDateTime::fromString(withT, Qt::ISODateWithMs);
    }
    return parsed;
}

// Text is tried as ISO-8601 first, then as a whole number, then as a real, so "1714557600.5" is
// reached by the last step.
QDateTime JsonFields::parseDate(const Json *value) {
    if (value == nullptr)
        return QDateTime::currentDateTime();
    if (value->is_number())
        return fromEpochCount(value->get<double>()).toLocalTime();
    if (value->is_string()) {
        const QString text = fromStd(value->get_ref<const std::string &>());
        const QDateTime iso = parseIsoDate(text);
        if (iso.isValid())
            return iso.toLocalTime();
        bool ok = false;
        const qlonglong whole = text.trimmed().toLongLong(&ok);
        if (ok)
            return fromEpochCount(static_cast<double>(whole)).toLocalTime();
        const double real = text.trimmed().toDouble(&ok);
        if (ok)
            return fromEpochCount(real).toLocalTime();
    }
    return QDateTime::currentDateTime();
}

QString JsonFields::isoText(const QDateTime &dateTime) {
    return dateTime.toString(Qt::ISODateWithMs);
}

// Converts recursively, keeping signed and unsigned 64-bit numbers apart. Null and binary values
// become an invalid QVariant but still hold their place in a list or map. QVariantMap sorts by
// key, so the order of the JSON object is lost.
QVariant JsonFields::toVariant(const Json &value) {
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return QVariant();
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return static_cast<qlonglong>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return static_cast<qulonglong>(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string:
        return toText(value);
    case Json::value_t::binary:
        return QVariant();
    case Json::value_t::array: {
        QVariantList list;
        for (const auto &element : value)
            list.append(toVariant(element));
        return list;
    }
    case Json::value_t::object: {
        QVariantMap map;
        for (auto it = value.begin(); it != value.end(); ++it)
            map.insert(fromStd(it.key()), toVariant(it.value()));
        return map;
    }
    }
    return QVariant();
}

} // namespace zentu
