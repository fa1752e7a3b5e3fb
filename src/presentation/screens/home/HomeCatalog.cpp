/*
 * Filters the fetched rows in place for kids profiles and merges the five lists into one pool
 * without duplicates. The merge works on the lists passed in, not on the members.
 */
#include "HomeCatalog.h"

#include <QHash>

namespace zentu {

namespace {

void keepAnimated(QList<MediaItem> &items) {
    items.removeIf([](const MediaItem &item) { return !item.isAnimated(); });
}

} // namespace

void HomeCatalog::keepAnimatedOnly() {
    keepAnimated(hero);
    keepAnimated(top10);
    keepAnimated(movies);
    keepAnimated(series);
}

QList<MediaItem> HomeCatalog::recommendationPool(const QList<MediaItem> &hero,
                                                 const QList<MediaItem> &top10,
                                                 const QList<MediaItem> &movies,
                                                 const QList<MediaItem> &series,
                                                 const QList<MediaItem> &anime) {
    QList<MediaItem> pool;
    // Maps an identifier to its index in the pool; indexes stay valid because the pool only grows
    // at its end.
    QHash<QString, qsizetype> placeOf;
    for (const QList<MediaItem> *list : {&hero, &top10, &movies, &series, &anime}) {
        for (const MediaItem &item : *list) {
            if (item.id.isEmpty())
                continue;
            const auto seen = placeOf.constFind(item.id);
            if (seen != placeOf.constEnd()) {
                // With A, B, then a newer A, slot 0 takes the newer A and the order remains A, B.
                pool[seen.value()] = item;
                continue;
            }
            placeOf.insert(item.id, pool.size());
            pool.append(item);
        }
    }
    return pool;
}

} // namespace zentu
