/*
 * Reads a profile from JSON and writes it back. An absent or null text field gets a fixed default,
 * while a present but empty text is kept.
 */
#include "AccountProfile.h"

#include "JsonFields.h"

namespace zentu {

AccountProfile AccountProfile::fromJson(const nlohmann::ordered_json &json) {
    AccountProfile p;
    p.id = JsonFields::textOf(json, "id").value_or(QStringLiteral("p_default"));
    p.name = JsonFields::textOf(json, "name").value_or(QStringLiteral("Usuario"));
    p.avatar = JsonFields::textOf(json, "avatar").value_or(QStringLiteral("horus_gold"));
    // A number 1 or the text "true" leaves this false.
    p.isKids = JsonFields::isTrue(json, "is_kids");
    // Kept in the zone it was written with, so writing it back gives the same text.
    p.createdAt =
        JsonFields::parseIsoDate(JsonFields::textOf(json, "created_at").value_or(QString()));
    // A missing, blank or unparsable date becomes the load time, so two reads of one dateless
    // record can compare unequal.
    if (!p.createdAt.isValid())
        p.createdAt = QDateTime::currentDateTime();
    return p;
}

nlohmann::ordered_json AccountProfile::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = JsonFields::fromText(id);
    json["name"] = JsonFields::fromText(name);
    json["avatar"] = JsonFields::fromText(avatar);
    json["is_kids"] = isKids;
    json["created_at"] = JsonFields::fromText(JsonFields::isoText(createdAt));
    return json;
}

} // namespace zentu
