#include "ProfileService.h"

#include "ApiService.h"
#include "PreferencesStore.h"
#include "ProfileListStore.h"
#include "TrackChoiceStore.h"
#include "WatchHistoryService.h"
#include "WatchlistService.h"

#include <QPointer>
#include <QQmlEngine>

namespace zentu {

ProfileService *ProfileService::_instance = nullptr;

ProfileService::ProfileService()
    : _api(ApiService::instance()) {}

ProfileService *ProfileService::instance() {
    // Created on first use, kept until the process ends; only the UI thread gets here.
    if (_instance == nullptr)
        _instance = new ProfileService();
    return _instance;
}

ProfileService *ProfileService::create(QQmlEngine *, QJSEngine *) {
    ProfileService *self = instance();
    QQmlEngine::setObjectOwnership(self, QQmlEngine::CppOwnership);
    return self;
}

std::optional<QString> ProfileService::activeProfileId() const {
    if (!_activeProfile)
        return std::nullopt;
    return _activeProfile->id;
}

QVariant ProfileService::_activeProfileValue() const {
    return _activeProfile ? QVariant::fromValue(*_activeProfile) : QVariant();
}

QString ProfileService::_activeProfileIdText() const {
    return _activeProfile ? _activeProfile->id : QString();
}

QCoro::Task<QList<AccountProfile>> ProfileService::loadProfiles() {
    auto load = tryLoadProfiles();
    co_return (co_await load).value;
}

QCoro::Task<ApiResult<QList<AccountProfile>>>
ProfileService::tryLoadProfiles(UnknownAccount unknown) {
    QPointer<ProfileService> self(this);
    ApiResult<QList<AccountProfile>> result;
    try {
        auto getProfilesTask = _api->tryGetProfiles();
        result = co_await getProfilesTask;
        if (!self)
            co_return result;
        // A failed load reads as an empty list: no profiles, the active one stays.
        _profiles = result.value;
        if (!_profiles.isEmpty()) {
            if (unknown == UnknownAccount::LeaveUnchosen && _profiles.size() > 1 &&
                !remembersLoadedProfile()) {
                // Someone else's profile must not stay active while the viewer chooses.
                _setActiveValue(std::nullopt);
            } else {
                // A freshly read record: observers hear about it even when it equals the
                // one that was active.
                activateRememberedOrFirst();
            }
        }
    } catch (...) {
        // Loading a list must never take a screen down; the previous state stays.
        result.failed = true;
    }
    if (self)
        result.value = _profiles;
    co_return result;
}

const AccountProfile *ProfileService::_rememberedProfile() const {
    const std::optional<QString> remembered =
        PreferencesStore::readText(QString::fromLatin1(kActiveProfileKey));
    if (!remembered)
        return nullptr;
    for (const AccountProfile &profile : _profiles) {
        if (profile.id == *remembered)
            return &profile;
    }
    return nullptr;
}

bool ProfileService::remembersLoadedProfile() const {
    return _rememberedProfile() != nullptr;
}

void ProfileService::activateRememberedOrFirst() {
    if (_profiles.isEmpty())
        return;
    const AccountProfile *remembered = _rememberedProfile();
    // A copy: observers run inside _activate and may reload the list it came from.
    _activate(remembered ? *remembered : _profiles.first());
}

void ProfileService::setActiveProfile(const AccountProfile &profile) {
    if (_activeProfile && *_activeProfile == profile)
        return;
    _activate(profile);
}

void ProfileService::_activate(AccountProfile profile) {
    // Observers run inside _setActiveValue and may change the list the record came from.
    const QString id = profile.id;
    _setActiveValue(std::move(profile));
    PreferencesStore::writeText(QString::fromLatin1(kActiveProfileKey), id);
}

void ProfileService::_setActiveValue(std::optional<AccountProfile> profile) {
    if (!profile && !_activeProfile)
        return;
    _activeProfile = std::move(profile);
    emit activeProfileChanged();
}

QCoro::Task<std::optional<AccountProfile>>
ProfileService::createProfile(QString avatar, bool isKids, QString name) {
    QPointer<ProfileService> self(this);
    auto createProfileTask = _api->createProfile(std::move(avatar), isKids, std::move(name));
    std::optional<AccountProfile> created = co_await createProfileTask;
    if (!created || !self)
        co_return created;
    _profiles.append(*created);
    co_return created;
}

QCoro::Task<std::optional<AccountProfile>>
ProfileService::updateProfile(QString id, QString avatar, bool isKids, QString name) {
    QPointer<ProfileService> self(this);
    auto updateProfileTask = _api->updateProfile(id, std::move(avatar), isKids, std::move(name));
    std::optional<AccountProfile> updated = co_await updateProfileTask;
    if (!updated || !self)
        co_return updated;
    for (AccountProfile &profile : _profiles) {
        if (profile.id == id) {
            profile = *updated;
            break;
        }
    }
    // The identifier did not change, so only the observers need to hear about it.
    if (_activeProfile && _activeProfile->id == id)
        _setActiveValue(*updated);
    co_return updated;
}

QCoro::Task<bool> ProfileService::deleteProfile(QString id) {
    QPointer<ProfileService> self(this);
    auto deleteProfileTask = _api->deleteProfile(id);
    const bool deleted = co_await deleteProfileTask;
    if (!deleted)
        co_return deleted;
    // Confirmed by the service: what this device kept for the profile goes with it.
    _removeLocalState(id);
    if (!self)
        co_return deleted;
    _profiles.removeIf([&id](const AccountProfile &profile) { return profile.id == id; });
    if (_activeProfile && _activeProfile->id == id) {
        if (!_profiles.isEmpty())
            _activate(_profiles.first());
        else
            // The remembered identifier stays: it names a profile that no longer exists,
            // which the next load treats like no remembered profile at all.
            _setActiveValue(std::nullopt);
    }
    co_return true;
}

void ProfileService::_removeLocalState(const QString &id) {
    // An empty identifier would name the keys kept without a profile.
    if (id.isEmpty())
        return;
    for (const char *baseKey : {WatchHistoryService::kStorageKey, WatchlistService::kStorageKey})
        PreferencesStore::remove(ProfileListStorage(baseKey).key(id));
    TrackChoiceStore::removeProfile(id);
}

void ProfileService::clear() {
    _profiles.clear();
    _setActiveValue(std::nullopt);
}

} // namespace zentu
