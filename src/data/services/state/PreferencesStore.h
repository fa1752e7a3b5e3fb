#pragma once

#include <QString>

#include <optional>

namespace zentu {

// The small texts this device keeps between runs: the active profile and each profile's
// history, watchlist and remembered track choices. Backed by QSettings under "ZENTU"/"ZENTU"
// (the registry on Windows, an INI file elsewhere).
//
// Every call opens the store afresh: QSettings shares one parsed copy per file inside the
// process, so this costs a stat of the file, and each write reaches the disk when the call
// returns. Nothing is lost when the process is killed after a save.
class PreferencesStore {
public:
    PreferencesStore() = delete;

    // Absent when the key was never written (or was removed).
    static std::optional<QString> readText(const QString &key);
    static void writeText(const QString &key, const QString &value);
    static void remove(const QString &key);
};

} // namespace zentu
