/*
 * Turns the window size and scroll position into the page's sizes, opacities and scroll targets.
 * The functions keep no state, so they can be called in any order; toolbarOpacity() builds on
 * collapseProgress(), and contentWidth() on sidePadding().
 */
#include "DetailLayout.h"

#include "Breakpoints.h"

#include <algorithm>

namespace zentu {

qreal DetailLayout::headerHeight(qreal windowHeight) {
    return std::clamp(windowHeight * kHeaderShare, kHeaderMin, kHeaderMax);
}

qreal DetailLayout::headerExtent(qreal headerHeight, qreal contentY) {
    if (contentY < 0)
        return headerHeight - contentY;
    return std::max(kToolbarHeight, headerHeight - contentY);
}

qreal DetailLayout::collapseProgress(qreal headerHeight, qreal contentY) {
    const qreal range = headerHeight - kToolbarHeight;
    // A header no taller than the toolbar has nothing to collapse: it counts as collapsed, and the
    // division below never sees zero.
    if (range <= 0)
        return 1;
    return std::clamp(contentY / range, qreal(0), qreal(1));
}

qreal DetailLayout::toolbarOpacity(qreal headerHeight, qreal contentY) {
    constexpr qreal kFrom = 0.6;
    // Stays 0 until 60 % of the collapse, then rises linearly: progress 0.8 gives 0.2 / 0.4 = 0.5.
    return std::clamp((collapseProgress(headerHeight, contentY) - kFrom) / (1 - kFrom), qreal(0),
                      qreal(1));
}

int DetailLayout::sidePadding(qreal windowWidth) {
    return Breakpoints::isNarrow(windowWidth) ? 20 : 48;
}

qreal DetailLayout::contentWidth(qreal windowWidth) {
    return std::max(qreal(0),
                    std::min(windowWidth - 2 * sidePadding(windowWidth), kMaxContentWidth));
}

qreal DetailLayout::revealPosition(qreal top, qreal bottom, qreal contentY, qreal viewportHeight,
                                   qreal topInset, qreal margin, qreal maxContentY) {
    qreal target = contentY;
    const qreal visibleTop = contentY + topInset + margin;
    const qreal visibleBottom = contentY + viewportHeight - margin;
    // An item taller than the free area cannot fit, so its top edge wins.
    if (bottom - top > visibleBottom - visibleTop || top < visibleTop)
        target = top - topInset - margin;
    else if (bottom > visibleBottom)
        target = bottom - viewportHeight + margin;
    return std::clamp(target, qreal(0), std::max(qreal(0), maxContentY));
}

} // namespace zentu
