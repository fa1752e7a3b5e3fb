#pragma once

#include "WatchHistoryItem.h"

#include <QVariantMap>

namespace zentu {

// What the player page is opened with to resume a history entry, added to `properties`
// (the opener's own page properties).
inline QVariantMap withResumeProperties(QVariantMap properties, const WatchHistoryItem &entry) {
    properties.insert(QStringLiteral("title"), entry.title);
    properties.insert(QStringLiteral("episodeTitle"), entry.episodeTitleText());
    properties.insert(QStringLiteral("streamUrl"), entry.rawUrl);
    properties.insert(QStringLiteral("imageUrl"), entry.bannerUrl && !entry.bannerUrl->isEmpty()
                                                      ? *entry.bannerUrl
                                                      : entry.imageUrlText());
    properties.insert(QStringLiteral("mediaId"), entry.mediaId);
    properties.insert(QStringLiteral("mediaType"), entry.type);
    properties.insert(QStringLiteral("startPositionMs"), entry.positionMillis);
    properties.insert(QStringLiteral("genres"), entry.genres);
    return properties;
}

} // namespace zentu
