#pragma once

#include <QMetaType>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace zentu {

// The signed-in account as the service describes it.
class UserProfile {
    Q_GADGET
    Q_PROPERTY(QString firstName MEMBER firstName CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString photoUrl MEMBER photoUrl CONSTANT)

public:
    QString firstName = QStringLiteral("Usuario");
    QString username;
    // Absolute address, or empty.
    QString photoUrl;

    static UserProfile fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const UserProfile &, const UserProfile &) = default;
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::UserProfile)
