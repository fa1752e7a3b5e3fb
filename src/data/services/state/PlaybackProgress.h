#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zentu {

// What the player reports when it saves where playback stands; WatchHistoryService turns it
// into a history entry (or drops the title's entry when it is finished). A plain set of
// named values: fill in what is known, the rest keeps its default.
struct PlaybackProgress {
    QString mediaId;
    QString title;
    // "movie", "series" or "anime", stored as given.
    QString type = QStringLiteral("movie");
    std::optional<QString> imageUrl;
    std::optional<QString> bannerUrl;
    std::optional<QString> episodeTitle;
    // The raw part address that was played.
    QString rawUrl;
    qint64 positionMillis = 0;
    qint64 durationMillis = 0;
    QStringList genres;
};

} // namespace zentu
