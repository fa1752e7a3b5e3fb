#pragma once

#include "AccountProfile.h"
#include "ApiResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace zentu {

class ApiService;

// The account's viewer profiles and which one is active. Everything kept per profile (the
// local history and watchlist, their copies on the service, the kids filter, the avatar in
// the navigation bar) keys on the active profile, and follows it through
// activeProfileChanged.
//
// Notification rule: observers are told synchronously, inside the operation that changed
// the active profile and before its identifier is written to the preferences, every time a
// new record becomes active, even one equal to the previous record. Records are values
// here, so "the same record again" means a record equal in every field to the active one
// handed back by a caller (the picker choosing the profile that is already active): that
// tells nobody. Records that this service itself reads from the service (loadProfiles,
// updateProfile) are always new, so reloading the profiles always notifies; screens rely
// on that to refresh after a reload.
//
// The instance lives until the process ends, so coroutines here never outlive it.
class ProfileService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Invalid (undefined in QML) while no profile is active.
    Q_PROPERTY(QVariant activeProfile READ _activeProfileValue NOTIFY activeProfileChanged)
    Q_PROPERTY(QString activeProfileId READ _activeProfileIdText NOTIFY activeProfileChanged)
    Q_PROPERTY(bool hasActiveProfile READ hasActiveProfile NOTIFY activeProfileChanged)
    Q_PROPERTY(bool isKidsActive READ isKidsActive NOTIFY activeProfileChanged)

public:
    // Identifier of the profile made active last; written on every activation, never removed.
    static constexpr const char *kActiveProfileKey = "zentu_active_profile_id";

    static ProfileService *instance();
    static ProfileService *create(QQmlEngine *, QJSEngine *);

    // The account's profiles as last loaded, in the service's order.
    const QList<AccountProfile> &profiles() const { return _profiles; }
    const std::optional<AccountProfile> &activeProfile() const { return _activeProfile; }
    std::optional<QString> activeProfileId() const;
    bool hasActiveProfile() const { return _activeProfile.has_value(); }
    bool isKidsActive() const { return _activeProfile && _activeProfile->isKids; }

    // What a load does when this device remembers none of the account's profiles.
    enum class UnknownAccount {
        // The first profile becomes active.
        ActivateFirst,
        // An account with two or more profiles is left without an active profile, for the
        // viewer to say who is watching (right after a sign-in); one profile is activated.
        LeaveUnchosen,
    };

    // Reloads the profiles and activates the remembered one (or the first). Never raises;
    // when the service gives no profiles (or fails) the previous active profile stays.
    QCoro::Task<QList<AccountProfile>> loadProfiles();
    // The same, telling a failed load (failed) from an account without profiles.
    QCoro::Task<ApiResult<QList<AccountProfile>>>
    tryLoadProfiles(UnknownAccount unknown = UnknownAccount::ActivateFirst);
    // Whether this device remembers one of the loaded profiles as the last one used.
    [[nodiscard]] bool remembersLoadedProfile() const;
    // Activates the remembered profile, else the first; nothing without loaded profiles.
    void activateRememberedOrFirst();
    // Activates and remembers the profile.
    void setActiveProfile(const AccountProfile &profile);

    // The writes pass the client's ApiError through and change nothing here when they raise
    // or give nothing (no token).
    QCoro::Task<std::optional<AccountProfile>> createProfile(QString avatar, bool isKids,
                                                             QString name);
    QCoro::Task<std::optional<AccountProfile>> updateProfile(QString id, QString avatar,
                                                             bool isKids, QString name);
    // A confirmed delete also removes the profile's local history, watchlist and remembered
    // track choices.
    QCoro::Task<bool> deleteProfile(QString id);

    // Sign-out: forgets the profiles and the active one. The remembered identifier stays, so
    // the same profile comes back after the next sign-in when it still exists.
    void clear();

signals:
    void activeProfileChanged();

private:
    ProfileService();

    static ProfileService *_instance;

    // Stores the value and tells the observers, whatever the previous value was (except
    // absent after absent).
    void _setActiveValue(std::optional<AccountProfile> profile);
    // _setActiveValue, then remember the identifier.
    void _activate(AccountProfile profile);
    // The loaded profile this device remembers, if any.
    [[nodiscard]] const AccountProfile *_rememberedProfile() const;
    // Removes what this device keeps under the profile's keys.
    static void _removeLocalState(const QString &id);

    QVariant _activeProfileValue() const;
    QString _activeProfileIdText() const;

    ApiService *_api;
    QList<AccountProfile> _profiles;
    std::optional<AccountProfile> _activeProfile;
};

} // namespace zentu
