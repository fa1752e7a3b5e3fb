#include "WatchHistoryItem.h"

#include "JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

// Missing or null: 0. A number: truncated. Anything else: unreadable.
std::optional<qint64> readMillis(const Json &json, const char *key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return 0;
    if (it->is_number_integer() && !it->is_number_unsigned())
        return it->get<std::int64_t>();
    if (it->is_number()) {
        const double value = it->get<double>();
        constexpr double kLimit = 9.0e18;
        if (!std::isfinite(value) || std::fabs(value) > kLimit)
            return std::nullopt;
        return static_cast<qint64>(std::trunc(value));
    }
    return std::nullopt;
}

} // namespace

std::optional<WatchHistoryItem> WatchHistoryItem::fromJson(const Json &json) {
    if (!json.is_object())
        return std::nullopt;
    const auto position = readMillis(json, "positionMillis");
    const auto duration = readMillis(json, "durationMillis");
    if (!position || !duration)
        return std::nullopt;
    WatchHistoryItem item;
    item.mediaId = JsonFields::textOf(json, "mediaId").value_or(QString());
    item.title = JsonFields::textOf(json, "title").value_or(QStringLiteral("Sin título"));
    item.type = JsonFields::textOf(json, "type").value_or(QStringLiteral("movie"));
    item.imageUrl = JsonFields::textOf(json, "imageUrl");
    item.bannerUrl = JsonFields::textOf(json, "bannerUrl");
    item.episodeTitle = JsonFields::textOf(json, "episodeTitle");
    item.rawUrl = JsonFields::textOf(json, "rawUrl").value_or(QString());
    item.positionMillis = *position;
    item.durationMillis = *duration;
    item.genres = JsonFields::textListOf(json, "genres").value_or(QStringList());
    item.updatedAt =
        JsonFields::parseIsoDate(JsonFields::textOf(json, "updatedAt").value_or(QString()));
    if (!item.updatedAt.isValid())
        item.updatedAt = QDateTime::currentDateTime();
    return item;
}

Json WatchHistoryItem::toJson() const {
    Json json = Json::object();
    json["mediaId"] = JsonFields::fromText(mediaId);
    json["title"] = JsonFields::fromText(title);
    json["type"] = JsonFields::fromText(type);
    json["imageUrl"] = JsonFields::fromText(imageUrl);
    json["bannerUrl"] = JsonFields::fromText(bannerUrl);
    json["episodeTitle"] = JsonFields::fromText(episodeTitle);
    json["rawUrl"] = JsonFields::fromText(rawUrl);
    json["positionMillis"] = positionMillis;
    json["durationMillis"] = durationMillis;
    json["genres"] = JsonFields::fromTextList(genres);
    // Local wall-clock time without a zone, the form a local clock reading produces.
    json["updatedAt"] = JsonFields::fromText(JsonFields::isoText(updatedAt.toLocalTime()));
    return json;
}

double WatchHistoryItem::progress() const {
    if (durationMillis < 1)
        return 0.0;
    return std::clamp(static_cast<double>(positionMillis) / static_cast<double>(durationMillis),
                      0.0, 1.0);
}

std::chrono::milliseconds WatchHistoryItem::remainingDuration() const {
    return std::chrono::milliseconds(std::max<qint64>(0, durationMillis - positionMillis));
}

} // namespace zentu
