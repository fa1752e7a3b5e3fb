#pragma once

#include "AccountProfile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The working values of the create or edit sheet of the profile picker: the name as typed,
// the chosen avatar and the kids flag, with the account rules that decide what may change.
// ProfilePickerScreen makes one each time a sheet opens and drops it when the sheet closes;
// the sheet binds to it.
//
// The kids rules: an account holds at most one kids profile, so the switch can be turned on
// only while no other profile is a kids profile. Turning it on chooses the kids avatar;
// choosing the kids avatar in the create sheet turns it on (when it may be on). Turning it
// off, or choosing another avatar afterwards, leaves the other value as it is.
class ProfileEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ProfilePickerScreen when a sheet opens")
    Q_PROPERTY(bool isCreating READ isCreating CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY avatarChanged)
    Q_PROPERTY(bool isKids READ isKids NOTIFY kidsChanged)
    Q_PROPERTY(bool kidsSwitchAllowed READ kidsSwitchAllowed CONSTANT)
    Q_PROPERTY(bool canDelete READ canDelete CONSTANT)
    // "Guardar" sends something only when the trimmed name is not empty.
    Q_PROPERTY(bool canSave READ canSave NOTIFY nameChanged)
    Q_PROPERTY(bool takesFocus READ takesFocus CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString nameLabel READ nameLabel CONSTANT)
    Q_PROPERTY(QString nameHint READ nameHint CONSTANT)
    Q_PROPERTY(QString avatarLabel READ avatarLabel CONSTANT)
    Q_PROPERTY(QString kidsTitle READ kidsTitle CONSTANT)
    Q_PROPERTY(QString kidsText READ kidsText CONSTANT)

public:
    // The avatar a new profile starts with, and the one it starts with when the account
    // already has a kids profile.
    static inline const QString kDefaultAvatar = QStringLiteral("amun_cyan");
    static inline const QString kDefaultAvatarBesideKids = QStringLiteral("bastet_pink");
    static inline const QString kKidsAvatar = QStringLiteral("kids_sparkle");

    // The create sheet for an account with these profiles.
    static ProfileEditor *forCreating(const QList<AccountProfile> &profiles,
                                      QObject *parent = nullptr);
    // The edit sheet of `profile`, one of `profiles`.
    static ProfileEditor *forEditing(const AccountProfile &profile,
                                     const QList<AccountProfile> &profiles,
                                     QObject *parent = nullptr);

    [[nodiscard]] bool isCreating() const { return _isCreating; }
    // The profile being edited (a default record in the create sheet).
    [[nodiscard]] const AccountProfile &profile() const { return _profile; }
    [[nodiscard]] QString name() const { return _name; }
    void setName(const QString &name);
    [[nodiscard]] QString trimmedName() const { return _name.trimmed(); }
    [[nodiscard]] QString avatar() const { return _avatar; }
    [[nodiscard]] bool isKids() const { return _isKids; }
    [[nodiscard]] bool kidsSwitchAllowed() const { return _kidsSwitchAllowed; }
    [[nodiscard]] bool canDelete() const { return _canDelete; }
    [[nodiscard]] bool canSave() const { return !trimmedName().isEmpty(); }
    [[nodiscard]] bool takesFocus() const { return _isCreating; }

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QString nameLabel() const;
    [[nodiscard]] QString nameHint() const;
    [[nodiscard]] QString avatarLabel() const;
    [[nodiscard]] QString kidsTitle() const;
    [[nodiscard]] QString kidsText() const;

    // A tap on an avatar of the row.
    Q_INVOKABLE void chooseAvatar(const QString &id);
    // The kids switch; ignored while it may not change.
    Q_INVOKABLE void setKidsFlag(bool on);

signals:
    void nameChanged();
    void avatarChanged();
    void kidsChanged();

private:
    explicit ProfileEditor(QObject *parent);

    void _setAvatar(const QString &id);

    bool _isCreating = true;
    AccountProfile _profile;
    QString _name;
    QString _avatar;
    bool _isKids = false;
    bool _kidsSwitchAllowed = true;
    bool _canDelete = false;
};

} // namespace zentu
