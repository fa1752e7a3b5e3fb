/*
 * Converts a season between its JSON form and the value class. Reading accepts two names for
 * several fields and falls back to a default when neither gives text, while writing uses just the
 * first-choice name of each. copyWith makes a changed copy and leaves the original as it was.
 */
#include "Season.h"

#include "JsonFields.h"

namespace zentu {

Season Season::fromJson(const nlohmann::ordered_json &json) {
    Season s;
    // "id" before "_id": the reverse of MediaItem, matching what the service sends for
    // embedded seasons.
    s.id = JsonFields::textOf(json, "id")
               .value_or(JsonFields::textOf(json, "_id").value_or(QString()));
    s.season = JsonFields::textOf(json, "season")
                   .value_or(JsonFields::textOf(json, "temporada").value_or(QString()));
    s.title = JsonFields::textOf(json, "title")
                  .value_or(JsonFields::textOf(json, "name").value_or(QStringLiteral("Temporada")));
    s.partes = JsonFields::textListOf(json, "partes");
    // Needs partes to be read already: twelve parts and no readable count give 12, while a count
    // that is present wins even if it differs from the list.
    s.episodesTotal = JsonFields::integerOf(json, "episodesTotal")
                          .value_or(s.partes ? static_cast<int>(s.partes->size()) : 0);
    s.isCurrent = JsonFields::isTrue(json, "is_current");
    return s;
}

nlohmann::ordered_json Season::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = JsonFields::fromText(id);
    json["season"] = JsonFields::fromText(season);
    json["title"] = JsonFields::fromText(title);
    json["episodesTotal"] = episodesTotal;
    // An absent list is written as null, which keeps it apart from a list that is there but empty.
    json["partes"] = partes ? JsonFields::fromTextList(*partes) : nlohmann::ordered_json(nullptr);
    json["is_current"] = isCurrent;
    return json;
}

// Both values are replaced as given: the count is not derived from the new parts, and passing no
// list clears the old one.
Season Season::copyWith(int newEpisodesTotal, const std::optional<QStringList> &newPartes) const {
    Season copy = *this;
    copy.episodesTotal = newEpisodesTotal;
    copy.partes = newPartes;
    return copy;
}

} // namespace zentu
