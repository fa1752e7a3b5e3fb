#pragma once

#include "MediaItem.h"
#include "WatchHistoryItem.h"

#include <QList>

namespace zentu {

// What one load of the home screen fetches side by side: the catalogue rows as the service
// gives them and the active profile's resumable history.
class HomeCatalog {
public:
    QList<MediaItem> hero;
    QList<MediaItem> top10;
    QList<MediaItem> movies;
    QList<MediaItem> series;
    QList<MediaItem> anime;
    QList<WatchHistoryItem> continueWatching;

    // Which of the five service lists got no usable answer (their lists are then empty).
    struct Failures {
        bool hero = false;
        bool top10 = false;
        bool movies = false;
        bool series = false;
        bool anime = false;

        [[nodiscard]] bool all() const { return hero && top10 && movies && series && anime; }
    };
    Failures failed;

    // A kids profile sees only animated titles in the hero, top-ten, movie and series rows;
    // anime is left whole.
    void keepAnimatedOnly();

    // The titles offered to the recommender: hero, top ten, movies, series and anime, in that
    // order, one per identifier. Titles without an identifier are dropped; a title seen again
    // replaces the earlier one but keeps its first place.
    [[nodiscard]] static QList<MediaItem> recommendationPool(const QList<MediaItem> &hero,
                                                             const QList<MediaItem> &top10,
                                                             const QList<MediaItem> &movies,
                                                             const QList<MediaItem> &series,
                                                             const QList<MediaItem> &anime);
};

} // namespace zentu
