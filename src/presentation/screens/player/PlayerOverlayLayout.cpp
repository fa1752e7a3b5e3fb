/*
 * Turns the page's width and height into overlay sizes, in fixed steps. The button and icon sizes
 * share the classes of sizeFor(), while the play icon, track and thumb have steps of their own and
 * test for a short page first.
 */
#include "PlayerOverlayLayout.h"

#include <algorithm>

namespace zentu {

namespace {

enum class Size { Regular, Compact, Small };

// Height wins over width: 1000 x 250 is Small, 500 x 400 Compact and 600 x 400 Regular, since the
// limits themselves belong to the larger class.
Size sizeFor(qreal width, qreal height) {
    if (width < PlayerOverlayLayout::kNarrowWidth || PlayerOverlayLayout::isShort(height))
        return Size::Small;
    if (width < PlayerOverlayLayout::kCompactWidth)
        return Size::Compact;
    return Size::Regular;
}

} // namespace

qreal PlayerOverlayLayout::playButtonSize(qreal width, qreal height) {
    switch (sizeFor(width, height)) {
    case Size::Regular:
        return 48;
    case Size::Compact:
        return 42;
    case Size::Small:
        break;
    }
    return 36;
}

qreal PlayerOverlayLayout::buttonSize(qreal width, qreal height) {
    switch (sizeFor(width, height)) {
    case Size::Regular:
        return 38;
    case Size::Compact:
        return 34;
    case Size::Small:
        break;
    }
    return 28;
}

qreal PlayerOverlayLayout::iconSize(qreal width, qreal height) {
    switch (sizeFor(width, height)) {
    case Size::Regular:
        return 20;
    case Size::Compact:
        return 18;
    case Size::Small:
        break;
    }
    return 15;
}

qreal PlayerOverlayLayout::playIconSize(qreal width, qreal height) {
    if (isShort(height))
        return 20;
    if (width >= kCompactWidth)
        return 30;
    if (width >= kNarrowWidth)
        return 24;
    return 22;
}

qreal PlayerOverlayLayout::trackHeight(qreal width, qreal height) {
    if (isShort(height))
        return 3;
    return isCompact(width) ? 3.5 : 4;
}

qreal PlayerOverlayLayout::thumbRadius(qreal width, qreal height) {
    return isShort(height) || isCompact(width) ? 5.5 : 7;
}

qreal PlayerOverlayLayout::nextEpisodeBottomMargin(qreal width, qreal height, bool controlsShown,
                                                   qreal windowHeight) {
    qreal offset = 36;
    if (controlsShown)
        offset = width >= kNextEpisodeWideWidth ? 150 : 130;
    // With the controls shown on a page 600 wide and 400 high, a window 300 high gets min(150, 92)
    // = 92. On a page 250 high the room is -58, so the margin is 0.
    return std::max<qreal>(0, std::min(offset, height - windowHeight - kNextEpisodeMinTop));
}

} // namespace zentu
