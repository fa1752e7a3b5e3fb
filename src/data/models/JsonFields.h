#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <optional>

namespace zentu {

// The tolerant reading rules shared by every record: "text of" a key, "integer" only when
// the JSON value is an integer, dates that may be seconds, milliseconds or ISO-8601.
// Records include this from their .cpp files only, so QML-facing headers stay free of it.
class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    JsonFields() = delete;

    // The value turned into text (7 gives "7", true gives "true"); null gives "null".
    static QString toText(const Json &value);
    // The value under key turned into text; absent when the key is missing or null, or when
    // object is not an object at all.
    static std::optional<QString> textOf(const Json &object, const char *key);
    // The value under key when it is a JSON integer that fits an int.
    static std::optional<int> integerOf(const Json &object, const char *key);
    // The list under key with each element turned into text; absent when not a list.
    static std::optional<QStringList> textListOf(const Json &object, const char *key);
    // Exactly JSON true.
    static bool isTrue(const Json &object, const char *key);

    static Json fromText(const QString &text);
    static Json fromText(const std::optional<QString> &text);
    static Json fromTextList(const QStringList &texts);

    // ISO-8601 with or without zone; invalid when the text does not parse.
    static QDateTime parseIsoDate(const QString &text);
    // A count of seconds (up to 200000000000) or milliseconds since the epoch, an ISO-8601
    // text, or a text holding such a count; anything else gives the current time. The
    // result is in local time.
    static QDateTime parseDate(const Json *value);
    // ISO-8601 text with milliseconds; the zone is written only when the value has one.
    static QString isoText(const QDateTime &dateTime);

    // For maps handed to QML and screens (e.g. the sign-in session objects).
    static QVariant toVariant(const Json &value);
};

} // namespace zentu
