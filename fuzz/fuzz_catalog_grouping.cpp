// The catalogue's folding of a show's seasons into one title, over hostile title lists:
// absurd years, counts and labels, many seasons of one show.
#include "CatalogGrouping.h"
#include "CatalogReader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

using namespace zentu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    (void)CatalogGrouping::parseSeasonNumber(QString::fromUtf8(body));
    const auto titles = CatalogReader::readContents(body);
    if (!titles)
        return 0;
    const QList<MediaItem> grouped = CatalogGrouping::groupSeriesAndAnime(*titles);
    // Folding never adds titles.
    if (grouped.size() > titles->size())
        __builtin_trap();
    return 0;
}
