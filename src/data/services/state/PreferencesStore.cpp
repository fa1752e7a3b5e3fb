/*
 * Reads, writes and removes single texts in QSettings; both changing calls end with sync(), which
 * flushes the change before they return.
 */
#include "PreferencesStore.h"

#include <QSettings>

namespace zentu {

namespace {

QSettings open() {
    // QSettings can be neither copied nor moved; returning the temporary directly builds it in the
    // caller.
    return QSettings(QStringLiteral("ZENTU"), QStringLiteral("ZENTU"));
}

} // namespace

std::optional<QString> PreferencesStore::readText(const QString &key) {
    const QVariant value = open().value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void PreferencesStore::writeText(const QString &key, const QString &value) {
    QSettings settings = open();
    settings.setValue(key, value);
    settings.sync();
}

void PreferencesStore::remove(const QString &key) {
    QSettings settings = open();
    settings.remove(key);
    settings.sync();
}

} // namespace zentu
