#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zentu::test {

// Sends this process's preferences (QSettings "ZENTU"/"ZENTU") to a temporary directory for
// the life of the object. Make one in initTestCase, before anything reads a preference,
// and call reset() in init() so every test function starts from an empty store with no
// active profile.
class IsolatedPreferences {
public:
    IsolatedPreferences();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

    // Empties the store and forgets the profiles and the active one (without the
    // preferences' help: the store is emptied afterwards).
    void reset();

    // The raw text under key, or a null QString when absent.
    static QString read(const QString &key);
    static void write(const QString &key, const QString &text);
    static bool contains(const QString &key);

private:
    QTemporaryDir m_dir;
};

} // namespace zentu::test
