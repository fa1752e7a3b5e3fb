/*
 * Turns widths into layout numbers by testing limits in rising order with a strict less-than, so a
 * width equal to a limit already belongs to the wider tier.
 */
#include "Breakpoints.h"

namespace zentu {

int Breakpoints::cardStep(qreal windowWidth) {
    int step = 0;
    // Needs kCardSteps in ascending order. A width of 720 passes 360, 480 and 720, then stops at
    // 1100 with step 3.
    for (const qreal threshold : kCardSteps) {
        if (windowWidth < threshold) {
            return step;
        }
        ++step;
    }
    return step;
}

int Breakpoints::sidePadding(qreal windowWidth) {
    if (windowWidth < 600) {
        return 12;
    }
    return windowWidth < 900 ? 18 : 24;
}

int Breakpoints::posterGridColumns(qreal availableWidth) {
    if (availableWidth < 600) {
        return 4;
    }
    if (availableWidth < 900) {
        return 6;
    }
    return availableWidth < 1250 ? 7 : 8;
}

int Breakpoints::skeletonGridColumns(qreal availableWidth) {
    if (availableWidth < 600) {
        return 4;
    }
    if (availableWidth < 900) {
        return 6;
    }
    return availableWidth < 1280 ? 7 : 8;
}

} // namespace zentu
