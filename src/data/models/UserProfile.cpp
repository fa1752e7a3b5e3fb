/*
 * Fills the account profile from the service's JSON; a first name that cannot be read becomes
 * "Usuario", the other fields empty text.
 */
#include "UserProfile.h"

#include "JsonFields.h"

namespace zentu {

UserProfile UserProfile::fromJson(const nlohmann::ordered_json &json) {
    UserProfile p;
    p.firstName = JsonFields::textOf(json, "first_name").value_or(QStringLiteral("Usuario"));
    p.username = JsonFields::textOf(json, "username").value_or(QString());
    p.photoUrl = JsonFields::textOf(json, "photo_url").value_or(QString());
    return p;
}

} // namespace zentu
