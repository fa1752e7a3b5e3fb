#pragma once

#include "MediaItem.h"
#include "RecommendationResult.h"
#include "WatchHistoryItem.h"

#include <QList>
#include <QObject>
#include <QString>

namespace zentu {

class WatchHistoryService;
class WatchlistService;

// Picks the home screen's personal row on the device, from titles the home screen already
// loaded. Tastes come from the active profile's watchlist (strong signals) and history
// (weaker, stronger for titles watched to 30 %); candidates are scored with them plus their
// rating, titles already saved or watched are left out, and unscored unseen titles fill the
// row in the caller's order. With no watchlist and no history at all the best-rated titles
// are shown. A kids profile only ever gets animated or children's titles.
class RecommendationService : public QObject {
    Q_OBJECT

public:
    static constexpr int kRowSize = 15;

    static constexpr double kWatchlistTypeWeight = 2.5;
    static constexpr double kWatchlistGenreWeight = 3.0;
    static constexpr double kHistoryTypeWeight = 1.5;
    static constexpr double kWatchedGenreWeight = 2.5;
    static constexpr double kSampledGenreWeight = 1.2;
    // History entries at this progress or more count as watched.
    static constexpr double kWatchedProgress = 0.3;
    static constexpr double kTypeFactor = 0.8;
    static constexpr double kRatingFactor = 0.4;
    // A candidate matching no genre is kept only above this score.
    static constexpr double kMinScoreWithoutGenre = 2.0;

    static RecommendationService *instance();

    // candidates in the order the caller wants ties and fill-ins taken.
    RecommendationResult getRecommendations(const QList<MediaItem> &candidates) const;

    // The whole decision, given the lists of a profile.
    static RecommendationResult rank(QList<MediaItem> candidates, const QList<MediaItem> &watchlist,
                                     const QList<WatchHistoryItem> &history, bool kidsOnly);

    // Genre keys: trimmed and lower-cased.
    static QString _normalize(const QString &genre);
    // The rating as a decimal number; 0 when absent or not a finite number.
    static double _rating(const MediaItem &item);

private:
    RecommendationService();

    static RecommendationService *_instance;

    WatchlistService *_watchlist;
    WatchHistoryService *_history;
};

} // namespace zentu
