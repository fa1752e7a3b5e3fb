#include "UserDevice.h"

#include "JsonFields.h"

namespace zentu {

UserDevice UserDevice::fromJson(const nlohmann::ordered_json &json) {
    UserDevice d;
    d.deviceId = JsonFields::textOf(json, "device_id").value_or(QString());
    d.deviceName =
        JsonFields::textOf(json, "device_name").value_or(QStringLiteral("Dispositivo ZENTU"));
    d.deviceType =
        JsonFields::textOf(json, "device_type").value_or(QStringLiteral("other")).toLower();
    const auto lastActive = json.is_object() ? json.find("last_active") : json.end();
    d.lastActive = JsonFields::parseDate(lastActive != json.end() ? &*lastActive : nullptr);
    d.isCurrent = JsonFields::isTrue(json, "is_current");
    return d;
}

} // namespace zentu
