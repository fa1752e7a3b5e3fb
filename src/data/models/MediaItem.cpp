/*
 * Turns a catalogue entry, whose fields may come under alternative keys, into a MediaItem, and
 * writes it back under one preferred key each, so a second read finds the first choice at once.
 * The quality table is kept as raw JSON behind a shared pointer; qualityNames lists its keys, and
 * qualityParts takes one of them to fetch its parts. Totals are taken from the JSON when given as
 * integers and otherwise counted from the lists read before them.
 */
#include "MediaItem.h"

#include "JsonFields.h"

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

QStringList readGenres(const Json &json) {
    // A "genres" list wins even when it is empty; "genre" is looked at only when there is no such
    // list.
    if (auto list = JsonFields::textListOf(json, "genres"))
        return *list;
    const auto genre = json.find("genre");
    if (genre != json.end() && genre->is_string()) {
        // Empty pieces are kept: "Drama,,Acción" is three genres, one of them blank.
        QStringList pieces = JsonFields::toText(*genre).split(u',');
        // "Drama, Acción" gives "Drama" and "Acción" without the space after the comma.
        for (QString &piece : pieces)
            piece = piece.trimmed();
        return pieces;
    }
    return {};
}

// Matches by substring, so "Miniserie" is a series. Each result maps to itself when read again,
// which keeps the type stable through toJson.
QString readType(const Json &json) {
    const QString type = JsonFields::textOf(json, "type").value_or(QString()).toLower();
    // "serie" first: a label mentioning both words is a series.
    if (type.contains(u"serie"))
        return QStringLiteral("series");
    if (type.contains(u"anime"))
        return QStringLiteral("anime");
    return QStringLiteral("movie");
}

// Absent means there was no list, which is different from an empty one. Elements that are not
// objects are dropped, so [{}, 5] yields one season.
std::optional<QList<Season>> readSeasons(const Json &json) {
    const auto it = json.find("seasons");
    if (it == json.end() || !it->is_array())
        return std::nullopt;
    QList<Season> seasons;
    for (const auto &element : *it) {
        if (element.is_object())
            seasons.append(Season::fromJson(element));
    }
    return seasons;
}

} // namespace

MediaItem MediaItem::fromJson(const Json &json) {
    MediaItem m;
    if (!json.is_object())
        return m;
    // The "id" key serves only when "_id" is missing or null.
    m.id = JsonFields::textOf(json, "_id")
               .value_or(JsonFields::textOf(json, "id").value_or(QString()));
    m.title = JsonFields::textOf(json, "title").value_or(QStringLiteral("Sin título"));
    m.year = JsonFields::textOf(json, "year");
    m.rating = JsonFields::textOf(json, "rating");
    m.synopsis = JsonFields::textOf(json, "synopsis");
    m.genres = readGenres(json);
    m.type = readType(json);
    m.imageUrl = JsonFields::textOf(json, "image_url");
    if (!m.imageUrl)
        m.imageUrl = JsonFields::textOf(json, "poster");
    m.bannerUrl = JsonFields::textOf(json, "banner_url");
    m.partes = JsonFields::textListOf(json, "partes");
    // Needs partes to be read already: with three parts and no integer "episodesTotal" the total
    // is 3, while an explicit 0 stays 0.
    m.episodesTotal = JsonFields::integerOf(json, "episodesTotal")
                          .value_or(m.partes ? static_cast<int>(m.partes->size()) : 0);
    m.temporada = JsonFields::textOf(json, "temporada");
    if (!m.temporada)
        m.temporada = JsonFields::textOf(json, "season");
    m.seasons = readSeasons(json);
    // The first integer found wins, even 0. Without either key the seasons kept by readSeasons are
    // counted, and with none of those the member keeps its initial value.
    if (auto total = JsonFields::integerOf(json, "seasonsTotal"))
        m.seasonsTotal = *total;
    else if (auto snake = JsonFields::integerOf(json, "seasons_total"))
        m.seasonsTotal = *snake;
    else if (m.seasons && !m.seasons->isEmpty())
        m.seasonsTotal = static_cast<int>(m.seasons->size());
    const auto calidades = json.find("calidades");
    // The table is copied, so it does not depend on the lifetime of the source JSON. It is const
    // because copies of the pointer share it.
    if (calidades != json.end() && calidades->is_object())
        m.calidades = std::make_shared<const Json>(*calidades);
    return m;
}

Json MediaItem::toJson() const {
    Json json = Json::object();
    json["_id"] = JsonFields::fromText(id);
    json["title"] = JsonFields::fromText(title);
    json["year"] = JsonFields::fromText(year);
    json["rating"] = JsonFields::fromText(rating);
    json["synopsis"] = JsonFields::fromText(synopsis);
    json["genres"] = JsonFields::fromTextList(genres);
    json["type"] = JsonFields::fromText(type);
    json["image_url"] = JsonFields::fromText(imageUrl);
    json["banner_url"] = JsonFields::fromText(bannerUrl);
    json["episodesTotal"] = episodesTotal;
    json["partes"] = partes ? JsonFields::fromTextList(*partes) : Json(nullptr);
    json["temporada"] = JsonFields::fromText(temporada);
    json["seasonsTotal"] = seasonsTotal;
    if (seasons) {
        Json list = Json::array();
        for (const Season &season : *seasons)
            list.push_back(season.toJson());
        json["seasons"] = std::move(list);
    } else {
        // Null rather than an empty list, so readSeasons gives back an absent value.
        json["seasons"] = nullptr;
    }
    json["calidades"] = calidades ? *calidades : Json(nullptr);
    return json;
}

bool MediaItem::isAnimated() const {
    if (type == u"anime")
        return true;
    // Lower-case fragments sought anywhere in the title or a genre. "animac" stops before the
    // vowel that may carry an accent, so it matches both "Animación" and "animacion".
    static const char16_t *const kKeywords[] = {u"animac", u"infantil", u"cartoon", u"anime",
                                                u"kids"};
    const QString lowerTitle = title.toLower();
    QStringList lowerGenres;
    lowerGenres.reserve(genres.size());
    for (const QString &genre : genres)
        lowerGenres.append(genre.toLower());
    for (const char16_t *keyword : kKeywords) {
        const QStringView word(keyword);
        if (lowerTitle.contains(word))
            return true;
        for (const QString &genre : lowerGenres) {
            if (genre.contains(word))
                return true;
        }
    }
    return false;
}

QStringList MediaItem::qualityNames() const {
    QStringList names;
    if (!calidades)
        return names;
    // Names come in the order of the JSON object, which ordered_json preserves.
    for (auto it = calidades->begin(); it != calidades->end(); ++it)
        names.append(QString::fromStdString(it.key()));
    return names;
}

QStringList MediaItem::qualityParts(const QString &name) const {
    if (!calidades)
        return {};
    // The name must match exactly, including case. An unknown name and an entry without a "partes"
    // list both give an empty result.
    const auto entry = calidades->find(name.toStdString());
    if (entry == calidades->end())
        return {};
    return JsonFields::textListOf(*entry, "partes").value_or(QStringList());
}

bool MediaItem::hasQualities() const {
    // An empty table counts as having no qualities, the same as a missing one.
    return calidades && !calidades->empty();
}

bool operator==(const MediaItem &a, const MediaItem &b) {
    // Compares the tables by content, because two items read separately hold different pointers to
    // equal JSON. A missing table and an empty one are not equal.
    const bool sameQualities = (!a.calidades && !b.calidades) ||
                               (a.calidades && b.calidades && *a.calidades == *b.calidades);
    return sameQualities && a.id == b.id && a.title == b.title && a.year == b.year &&
           a.rating == b.rating && a.synopsis == b.synopsis && a.genres == b.genres &&
           a.type == b.type && a.imageUrl == b.imageUrl && a.bannerUrl == b.bannerUrl &&
           a.episodesTotal == b.episodesTotal && a.partes == b.partes &&
           a.temporada == b.temporada && a.seasonsTotal == b.seasonsTotal && a.seasons == b.seasons;
}

} // namespace zentu
