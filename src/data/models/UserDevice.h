#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace zentu {

// One device signed in to the account.
class UserDevice {
    Q_GADGET
    Q_PROPERTY(QString deviceId MEMBER deviceId CONSTANT)
    Q_PROPERTY(QString deviceName MEMBER deviceName CONSTANT)
    Q_PROPERTY(QString deviceType MEMBER deviceType CONSTANT)
    Q_PROPERTY(QDateTime lastActive MEMBER lastActive CONSTANT)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent CONSTANT)

public:
    QString deviceId;
    QString deviceName = QStringLiteral("Dispositivo ZENTU");
    // Lower case.
    QString deviceType = QStringLiteral("other");
    // Local time.
    QDateTime lastActive;
    bool isCurrent = false;

    static UserDevice fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const UserDevice &, const UserDevice &) = default;
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::UserDevice)
