/*
 * Turns a profile into its preferences key and moves whole JSON arrays between that key and the
 * text store. The typed list in the header builds on these steps, so the naming rule and the
 * handling of unreadable text stay in one place.
 */
#include "ProfileListStore.h"

#include "PreferencesStore.h"
#include "ProfileService.h"

namespace zentu {

using Json = nlohmann::ordered_json;

ProfileListStorage::ProfileListStorage(const char *baseKey)
    : m_baseKey(QString::fromLatin1(baseKey)) {}

QString ProfileListStorage::key(const std::optional<QString> &profileId) const {
    // An absent argument means the active profile, but a given empty one is kept. With base key
    // "list", "p1" gives "list_p1" and "" gives "list".
    const std::optional<QString> id =
        profileId ? profileId : ProfileService::instance()->activeProfileId();
    if (!id || id->isEmpty())
        return m_baseKey;
    return m_baseKey + u'_' + *id;
}

std::optional<QString> ProfileListStorage::removeActive() const {
    std::optional<QString> profileId = activeProfileId();
    // Passing an empty string keeps key() from looking up the active profile a second time.
    PreferencesStore::remove(key(profileId.value_or(QString())));
    return profileId;
}

void ProfileListStorage::removeProfileless() const {
    PreferencesStore::remove(m_baseKey);
}

std::optional<QString> ProfileListStorage::activeProfileId() {
    auto id = ProfileService::instance()->activeProfileId();
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}

std::optional<Json> ProfileListStorage::readArray(const QString &key) {
    const std::optional<QString> text = PreferencesStore::readText(key);
    if (!text || text->isEmpty())
        return std::nullopt;
    // With exceptions turned off, malformed text comes back as a discarded value.
    Json json = Json::parse(text->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_array())
        return std::nullopt;
    return json;
}

void ProfileListStorage::writeArray(const QString &key, const Json &array) {
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default one
    // would throw.
    PreferencesStore::writeText(
        key, QString::fromStdString(array.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

} // namespace zentu
