#pragma once

#include "MediaItem.h"
#include "Season.h"

#include <QList>
#include <QString>

#include <optional>

namespace zentu {

// The service lists each season of a show as its own title; screens show one card per
// show. These rules fold the seasons of one show into one title and number them.
class CatalogGrouping {
public:
    CatalogGrouping() = delete;

    // Series and anime entries with the same trimmed, lower-cased title become one title
    // (at the place of the first), whose seasons follow seasonOrderLess. Linear in the
    // number of items apart from sorting each show's own seasons.
    static QList<MediaItem> groupSeriesAndAnime(const QList<MediaItem> &items);

    // The first run of decimal digits in the label; 1 when absent, empty, without digits
    // or too long to parse.
    static qint64 parseSeasonNumber(const std::optional<QString> &label);

    // Earlier year first when both years are whole numbers above 0 and differ; otherwise
    // the smaller identifier (code unit by code unit).
    static bool seasonOrderLess(const MediaItem &a, const MediaItem &b);

    // The season that member stands for at position (from 0) of its sorted show.
    static Season seasonFrom(const MediaItem &member, int position, bool isCurrent);

    static QString showKey(const MediaItem &item) { return item.title.trimmed().toLower(); }
};

} // namespace zentu
