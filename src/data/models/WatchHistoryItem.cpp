#include "WatchHistoryItem.h"

#include "JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

// Missing or null: 0. A number: truncated, and held within ±kMaxMillis, so that a hostile
// or broken value (2^64 - 1, 1e300) neither makes the entry (and with it the whole list)
// unreadable nor overflows what is computed from it. Anything else: unreadable.
std::optional<qint64> readMillis(const Json &json, const char *key) {
    constexpr qint64 kLimit = WatchHistoryItem::kMaxMillis;
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return 0;
    if (it->is_number_unsigned())
        return static_cast<qint64>(std::min<std::uint64_t>(it->get<std::uint64_t>(), kLimit));
    if (it->is_number_integer())
        return std::clamp<qint64>(it->get<std::int64_t>(), -kLimit, kLimit);
    if (it->is_number()) {
        const double value = std::trunc(it->get<double>());
        if (std::isnan(value))
            return 0;
        // Compared as a real number first: converting one out of range is undefined.
        return static_cast<qint64>(
            std::clamp(value, -static_cast<double>(kLimit), static_cast<double>(kLimit)));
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
    if (positionMillis >= durationMillis)
        return std::chrono::milliseconds(0);
    // The difference of two 64-bit values may not fit in one: hold it at the largest.
    if (positionMillis < 0 && durationMillis > std::numeric_limits<qint64>::max() + positionMillis)
        return std::chrono::milliseconds(std::numeric_limits<qint64>::max());
    return std::chrono::milliseconds(durationMillis - positionMillis);
}

} // namespace zentu
