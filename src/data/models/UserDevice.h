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
    Q_PROPERTY(QString typeLabel READ typeLabel CONSTANT)
    Q_PROPERTY(QString typeIcon READ typeIcon CONSTANT)

public:
    QString deviceId;
    QString deviceName = QStringLiteral("Dispositivo ZENTU");
    // Lower case.
    QString deviceType = QStringLiteral("other");
    // Local time.
    QDateTime lastActive;
    bool isCurrent = false;

    static UserDevice fromJson(const nlohmann::ordered_json &json);

    // How the account page names and draws the device: "Smart TV" and a television for
    // "tv", and so on; "Dispositivo" and a monitor for a type it does not know.
    [[nodiscard]] QString typeLabel() const;
    // The name of the outline icon.
    [[nodiscard]] QString typeIcon() const;
    // When it was last used, as of now: "En uso ahora" for this device, else how long ago.
    Q_INVOKABLE [[nodiscard]] QString formattedLastActive() const;
    [[nodiscard]] QString formattedLastActive(const QDateTime &now) const;
    // The label of a type as the device-type chips send it when linking another device:
    // anything not a TV, tablet or phone is a computer.
    [[nodiscard]] static QString linkLabel(const QString &type);

    friend bool operator==(const UserDevice &, const UserDevice &) = default;
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::UserDevice)
