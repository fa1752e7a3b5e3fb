/*
 * Scores the caller's titles against what the active profile saved and watched, and returns at
 * most kRowSize of them. getRecommendations() collects the two lists and the kids flag; rank()
 * works on its arguments alone. Inside rank(), weights are first summed per genre and per type,
 * then each title not yet saved or watched is scored from those sums and its rating. A second pass
 * over the candidates fills the places that scoring left open.
 */
#include "RecommendationService.h"

#include "ProfileService.h"
#include "WatchHistoryService.h"
#include "WatchlistService.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace zentu {

namespace {

using Scores = QHash<QString, double>;

// A new key starts at 0.0, so weights add up over both lists: "Drama" in one saved title and "
// drama" in another give 6.0 under one key. Blank genres are skipped, or they would match blank
// genres of candidates.
void addGenres(Scores &scores, const QStringList &genres, double weight) {
    for (const QString &genre : genres) {
        const QString key = RecommendationService::_normalize(genre);
        if (!key.isEmpty())
            scores[key] += weight;
    }
}

// Keeps the sum beside its title so that sorting need not compute it again.
struct Scored {
    MediaItem item;
    double score = 0.0;
};

QList<MediaItem> bestRated(QList<MediaItem> candidates) {
    // Stable, so equal ratings keep the caller's order.
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const MediaItem &a, const MediaItem &b) {
            return RecommendationService::_rating(a) > RecommendationService::_rating(b);
        });
    // The size check matters: resize() on a shorter list would pad it with default items.
    if (candidates.size() > RecommendationService::kRowSize)
        candidates.resize(RecommendationService::kRowSize);
    return candidates;
}

} // namespace

RecommendationService *RecommendationService::_instance = nullptr;

RecommendationService::RecommendationService()
    : _watchlist(WatchlistService::instance())
    , _history(WatchHistoryService::instance()) {}

RecommendationService *RecommendationService::instance() {
    if (_instance == nullptr)
        _instance = new RecommendationService();
    return _instance;
}

QString RecommendationService::_normalize(const QString &genre) {
    return genre.trimmed().toLower();
}

double RecommendationService::_rating(const MediaItem &item) {
    if (!item.rating)
        return 0.0;
    bool ok = false;
    // Text that is not a plain number, such as "n/a", leaves ok false and counts as 0.
    const double value = item.rating->trimmed().toDouble(&ok);
    // NaN or infinity would break the ordering of the sorts below.
    return ok && std::isfinite(value) ? value : 0.0;
}

RecommendationResult
RecommendationService::getRecommendations(const QList<MediaItem> &candidates) const {
    const bool kidsOnly = ProfileService::instance()->isKidsActive();
    return rank(candidates, _watchlist->getWatchlist(), _history->getAll(), kidsOnly);
}

RecommendationResult RecommendationService::rank(QList<MediaItem> candidates,
                                                 const QList<MediaItem> &watchlist,
                                                 const QList<WatchHistoryItem> &history,
                                                 bool kidsOnly) {
    // Filtering comes first so that the best-rated fallback, the scoring and the fill-in pass all
    // draw from the same reduced list. The row may therefore be shorter than kRowSize, or empty.
    if (kidsOnly)
        candidates.removeIf([](const MediaItem &item) { return !item.isAnimated(); });
    if (candidates.isEmpty())
        return {};

    QSet<QString> excluded;
    Scores genreScores;
    Scores typeScores;
    for (const MediaItem &saved : watchlist) {
        excluded.insert(saved.id);
        typeScores[saved.type] += kWatchlistTypeWeight;
        addGenres(genreScores, saved.genres, kWatchlistGenreWeight);
    }
    for (const WatchHistoryItem &entry : history) {
        // An entry without an identifier still counts towards tastes, but must not exclude
        // candidates whose identifier is empty too.
        if (!entry.mediaId.isEmpty())
            excluded.insert(entry.mediaId);
        typeScores[entry.type] += kHistoryTypeWeight;
        // Without a known duration the entry counts as sampled, whatever its position. Progress
        // 0.5 adds 2.5 to each of its genres, progress 0.1 adds 1.2.
        const bool watched = entry.durationMillis > 0 && entry.progress() >= kWatchedProgress;
        addGenres(genreScores, entry.genres, watched ? kWatchedGenreWeight : kSampledGenreWeight);
    }

    // Nothing known about this viewer yet: the best-rated titles, seen or not.
    if (genreScores.isEmpty() && typeScores.isEmpty())
        return {bestRated(std::move(candidates))};

    QList<Scored> kept;
    for (const MediaItem &candidate : std::as_const(candidates)) {
        if (excluded.contains(candidate.id))
            continue;
        // Example: the only signal is one saved movie with the genre drama, giving drama 3.0 and
        // movie 2.5. A drama movie rated 8.0 then scores 3.0 + 0.8 * 2.5 + 0.4 * 8.0 = 8.2.
        double sum = 0.0;
        int matches = 0;
        // A genre listed twice counts twice.
        for (const QString &genre : candidate.genres) {
            const auto score = genreScores.constFind(_normalize(genre));
            if (score != genreScores.cend()) {
                ++matches;
                sum += *score;
            }
        }
        const auto typeScore = typeScores.constFind(candidate.type);
        if (typeScore != typeScores.cend())
            sum += kTypeFactor * *typeScore;
        sum += kRatingFactor * _rating(candidate);
        // One matching genre is enough, whatever the sum. With neither genre nor type known, the
        // rating must be above 5, since 0.4 * 5 only equals the limit. A title dropped here can
        // still return in the fill-in pass.
        if (matches > 0 || sum > kMinScoreWithoutGenre)
            kept.append({candidate, sum});
    }
    // Stable: equal scores keep the caller's order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Scored &a, const Scored &b) { return a.score > b.score; });

    RecommendationResult result;
    QSet<QString> shown;
    for (const Scored &entry : std::as_const(kept)) {
        if (result.items.size() == kRowSize)
            break;
        result.items.append(entry.item);
        shown.insert(entry.item.id);
    }
    // Too few scored: unseen titles in the caller's order.
    for (const MediaItem &candidate : std::as_const(candidates)) {
        if (result.items.size() >= kRowSize)
            break;
        // Saved and watched titles stay out even when the row remains short. Since shown grows
        // with each addition, a title is not filled in twice.
        if (excluded.contains(candidate.id) || shown.contains(candidate.id))
            continue;
        result.items.append(candidate);
        shown.insert(candidate.id);
    }
    return result;
}

} // namespace zentu
