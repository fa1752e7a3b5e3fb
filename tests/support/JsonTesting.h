#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace zentu::test {

// A JSON text written into a test (throws on a typo, failing the test).
inline nlohmann::ordered_json parse(const char *text) {
    return nlohmann::ordered_json::parse(text);
}

// An object's keys in the order they are written.
inline QStringList keysOf(const nlohmann::ordered_json &object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

} // namespace zentu::test
