/*
 * Gives tests a private preference store: the constructor redirects it to the temporary directory,
 * and each later access opens a short-lived QSettings on the same organisation and application
 * pair.
 */
#include "IsolatedPreferences.h"

#include "ApiTestEnvironment.h"
#include "ProfileService.h"

#include <QSettings>

namespace zentu::test {

namespace {

QSettings open() {
    return QSettings(QStringLiteral("ZENTU"), QStringLiteral("ZENTU"));
}

} // namespace

IsolatedPreferences::IsolatedPreferences() {
    ApiTestEnvironment::isolatePreferences(m_dir.path());
}

void IsolatedPreferences::reset() {
    ProfileService::instance()->clear();
    QSettings settings = open();
    settings.clear();
    // Writes the emptied store out now, so whatever opens it next starts from nothing.
    settings.sync();
}

QString IsolatedPreferences::read(const QString &key) {
    const QVariant value = open().value(key);
    return value.isValid() ? value.toString() : QString();
}

void IsolatedPreferences::write(const QString &key, const QString &text) {
    QSettings settings = open();
    settings.setValue(key, text);
    settings.sync();
}

bool IsolatedPreferences::contains(const QString &key) {
    return open().contains(key);
}

} // namespace zentu::test
