/*
 * Maps a window or card width, and a title's type and season count, to poster card sizes and short
 * texts through fixed tables and thresholds, keeping no state.
 */
#include "CardMetrics.h"

#include "Breakpoints.h"

#include <array>

namespace zentu {

namespace {

bool isSeriesLike(const QString &type) {
    return type == u"series" || type == u"anime";
}

bool isShort(CardMetrics::SizeClass sizeClass) {
    return sizeClass != CardMetrics::SizeClass::Regular;
}

} // namespace

int CardMetrics::shelfCardWidth(qreal windowWidth) {
    // One width per card step; at() throws if a step falls outside the table.
    static constexpr std::array<int, Breakpoints::kCardStepCount> kWidths{112, 124, 138,
                                                                          155, 170, 188};
    return kWidths.at(Breakpoints::cardStep(windowWidth));
}

CardMetrics::SizeClass CardMetrics::sizeClass(qreal cardWidth) {
    // Each bound belongs to the larger class: 96 is Small, 114 Compact, 135 Regular.
    if (cardWidth < 96) {
        return SizeClass::Tiny;
    }
    if (cardWidth < 114) {
        return SizeClass::Small;
    }
    return cardWidth < 135 ? SizeClass::Compact : SizeClass::Regular;
}

QString CardMetrics::seasonBadge(const QString &type, int seasonsTotal, SizeClass sizeClass) {
    if (!isSeriesLike(type) || seasonsTotal <= 1) {
        return {};
    }
    // With 3 seasons, a card 120 wide (Compact) reads "3T" and one 150 wide "3 TEMPORADAS".
    return isShort(sizeClass) ? tr("%1T").arg(seasonsTotal) : tr("%1 TEMPORADAS").arg(seasonsTotal);
}

QString CardMetrics::metadataLead(const QString &type, int seasonsTotal, const QString &temporada,
                                  SizeClass sizeClass) {
    if (isSeriesLike(type) && seasonsTotal >= 2) {
        return isShort(sizeClass) ? tr("%1T").arg(seasonsTotal) : tr("%1 Temp").arg(seasonsTotal);
    }
    return temporada;
}

// The four rank rules share the bounds 118 and 140, so they switch together: width 130 gives 36,
// 78, 4 and -5.
int CardMetrics::rankExtraWidth(qreal w) {
    return w < 118 ? 28 : (w < 140 ? 36 : 48);
}

int CardMetrics::rankNumeralSize(qreal w) {
    return w < 118 ? 68 : (w < 140 ? 78 : 104);
}

int CardMetrics::rankNumeralOffset(qreal w) {
    return w < 118 ? 2 : (w < 140 ? 4 : 8);
}

int CardMetrics::rankLetterSpacing(qreal w) {
    return w < 118 ? -4 : (w < 140 ? -5 : -8);
}

} // namespace zentu
