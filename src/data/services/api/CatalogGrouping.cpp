/*
 * Folds the series-like entries of a title list into one entry per show and passes the others
 * through in their places. One pass files each entry's index under its show key; a second walks
 * the list again and, on first meeting a key, emits that show, sorted and merged. seasonOrderLess
 * decides the order, and the resulting position goes to seasonFrom, which falls back on it when a
 * label gives no usable number.
 */
#include "CatalogGrouping.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace zentu {

namespace {

// Zero stands for "no usable year", both when it is absent and when the text is not one whole
// number: "2019-2020" gives 0, so seasonOrderLess falls back to the identifiers.
qint64 wholeYear(const std::optional<QString> &year) {
    if (!year)
        return 0;
    bool ok = false;
    const qint64 value = year->toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

// Only ASCII digits count and the first run wins: "Temporada 2 Parte 3" gives 2.
qint64 CatalogGrouping::parseSeasonNumber(const std::optional<QString> &label) {
    if (!label || label->isEmpty())
        return 1;
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = digits.match(*label);
    if (!match.hasMatch())
        return 1;
    bool ok = false;
    const qint64 value = match.capturedView().toLongLong(&ok);
    return ok ? value : 1;
}

bool CatalogGrouping::seasonOrderLess(const MediaItem &a, const MediaItem &b) {
    const qint64 ya = wholeYear(a.year);
    const qint64 yb = wholeYear(b.year);
    if (ya > 0 && yb > 0 && ya != yb)
        return ya < yb;
    // QString's operator< compares UTF-16 code units, as the service's sort does.
    return a.id < b.id;
}

Season CatalogGrouping::seasonFrom(const MediaItem &member, int position, bool isCurrent) {
    qint64 number = position + 1;
    if (member.temporada) {
        const qint64 labelled = parseSeasonNumber(member.temporada);
        // A result of 1 may only mean that the label had no readable number, so the position
        // decides instead: "T1" at position 2 is titled "Temporada 3", while its season text stays
        // "T1".
        if (labelled >= 2)
            number = labelled;
    }
    Season season;
    season.id = member.id;
    season.season = member.temporada.value_or(QStringLiteral("T%1").arg(number));
    season.title = QStringLiteral("Temporada %1").arg(number);
    season.episodesTotal = member.episodesTotal;
    season.partes = member.partes;
    season.isCurrent = isCurrent;
    return season;
}

QList<MediaItem> CatalogGrouping::groupSeriesAndAnime(const QList<MediaItem> &items) {
    // Groups hold indexes into items, in first-seen order of their members.
    QHash<QString, QList<qsizetype>> groups;
    // Same length as items so that indexes line up; slots of entries that are not series-like stay
    // empty and are not read.
    QList<QString> keys(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items[i].isSeriesLike())
            continue;
        keys[i] = showKey(items[i]);
        groups[keys[i]].append(i);
    }

    QList<MediaItem> result;
    result.reserve(items.size());
    QSet<QString> handled;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const MediaItem &item = items[i];
        if (!item.isSeriesLike()) {
            result.append(item);
            continue;
        }
        if (handled.contains(keys[i]))
            continue;
        handled.insert(keys[i]);
        const QList<qsizetype> &members = groups[keys[i]];
        // A show with a single entry keeps its own fields; no season list is built for it.
        if (members.size() == 1) {
            result.append(item);
            continue;
        }
        // Pointers into items, which stays unchanged for the whole call, spare copying each entry
        // to sort it.
        QList<const MediaItem *> sorted;
        sorted.reserve(members.size());
        for (const qsizetype index : members)
            sorted.append(&items[index]);
        std::stable_sort(sorted.begin(), sorted.end(), [](const MediaItem *a, const MediaItem *b) {
            return seasonOrderLess(*a, *b);
        });

        // The card starts as a copy of the first season in order, identifier included, which is
        // why position 0 is the one marked current below.
        MediaItem merged = *sorted.first();
        QList<Season> seasons;
        seasons.reserve(sorted.size());
        // The service's counts are summed in 64 bits and held at the int range: a show of
        // many seasons with absurd counts must not overflow.
        qint64 episodes = 0;
        for (qsizetype position = 0; position < sorted.size(); ++position) {
            seasons.append(
                seasonFrom(*sorted[position], static_cast<int>(position), position == 0));
            episodes = std::clamp<qint64>(episodes + sorted[position]->episodesTotal,
                                          std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max());
        }
        merged.episodesTotal = static_cast<int>(episodes);
        merged.temporada = QStringLiteral("T1");
        merged.seasonsTotal = static_cast<int>(sorted.size());
        merged.seasons = std::move(seasons);
        result.append(std::move(merged));
    }
    return result;
}

} // namespace zentu
