/*
 * Builds an episode from JSON, settling its title and raw address from fallbacks, and writes it
 * back under one fixed set of keys.
 */
#include "Episode.h"

#include "JsonFields.h"

namespace zentu {

Episode Episode::fromJson(const nlohmann::ordered_json &json, int position) {
    Episode e;
    e.index = JsonFields::integerOf(json, "index").value_or(position);
    e.caption = JsonFields::textOf(json, "caption");
    e.duration = JsonFields::textOf(json, "duration");
    e.thumbnail = JsonFields::textOf(json, "thumbnail");
    e.streamUrl = JsonFields::textOf(json, "stream_url");
    e.rawUrl = JsonFields::textOf(json, "raw_url");
    // The older of the two answers wins only by presence: an empty "raw_url" text still blocks
    // "url".
    if (!e.rawUrl)
        e.rawUrl = JsonFields::textOf(json, "url");
    // A caption that is not blank beats "title": " Piloto " gives the title "Piloto", while
    // caption keeps its spaces for toJson.
    const QString trimmedCaption = e.caption.value_or(QString()).trimmed();
    if (!trimmedCaption.isEmpty())
        e.title = trimmedCaption;
    else
        e.title =
            JsonFields::textOf(json, "title").value_or(QStringLiteral("Episodio %1").arg(position));
    return e;
}

nlohmann::ordered_json Episode::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["index"] = index;
    json["title"] = JsonFields::fromText(title);
    json["caption"] = JsonFields::fromText(caption);
    json["duration"] = JsonFields::fromText(duration);
    json["thumbnail"] = JsonFields::fromText(thumbnail);
    json["stream_url"] = JsonFields::fromText(streamUrl);
    json["raw_url"] = JsonFields::fromText(rawUrl);
    return json;
}

} // namespace zentu
