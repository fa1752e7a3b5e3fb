/*
 * Derives a poster grid's gaps and card width from the available width. The column count from
 * Breakpoints drives everything, so gaps and cards always agree on it.
 */
#include "PosterGridLayout.h"

#include "Breakpoints.h"

#include <algorithm>

namespace zentu {

int PosterGridLayout::columns(qreal availableWidth) {
    return Breakpoints::posterGridColumns(availableWidth);
}

int PosterGridLayout::rowGap(qreal availableWidth) {
    switch (columns(availableWidth)) {
    case 4:
        return 12;
    case 6:
        return 14;
    default:
        return 16;
    }
}

int PosterGridLayout::columnGap(qreal availableWidth) {
    switch (columns(availableWidth)) {
    case 4:
        return 8;
    case 6:
        return 10;
    default:
        return 12;
    }
}

// Gaps lie only between cards: with 4 columns and a width of 360, 3 gaps of 8 take 24 and each
// card gets 84. A width smaller than the gaps gives 0 instead of a negative size.
qreal PosterGridLayout::cardWidth(qreal availableWidth) {
    const int count = columns(availableWidth);
    const qreal gaps = static_cast<qreal>(count - 1) * columnGap(availableWidth);
    return std::max<qreal>(0, (availableWidth - gaps) / count);
}

} // namespace zentu
