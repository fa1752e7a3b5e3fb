#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace zentu {

// One viewer profile of the account (a household member, possibly a kid).
class AccountProfile {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(bool isKids MEMBER isKids CONSTANT)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt CONSTANT)

public:
    QString id = QStringLiteral("p_default");
    QString name = QStringLiteral("Usuario");
    // Identifier of an avatar preset.
    QString avatar = QStringLiteral("horus_gold");
    bool isKids = false;
    QDateTime createdAt;

    static AccountProfile fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const AccountProfile &, const AccountProfile &) = default;
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::AccountProfile)
