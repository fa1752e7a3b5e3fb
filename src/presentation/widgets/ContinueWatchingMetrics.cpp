/*
 * Picks the wide card's width from the window's card step and words the remaining time, keeping no
 * state.
 */
#include "ContinueWatchingMetrics.h"

#include "Breakpoints.h"

#include <array>

namespace zentu {

int ContinueWatchingMetrics::cardWidth(qreal windowWidth) {
    // Wide cards stop growing one step before poster cards do.
    static constexpr std::array<int, Breakpoints::kCardStepCount> kWidths{190, 210, 230,
                                                                          250, 270, 270};
    return kWidths.at(Breakpoints::cardStep(windowWidth));
}

QString ContinueWatchingMetrics::_formatRemaining(std::chrono::milliseconds remaining) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(remaining).count();
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(remaining).count();
    // Zero and negative times end here too.
    if (minutes < 1) {
        return tr("Resta menos de 1 min");
    }
    if (hours < 1) {
        return tr("Restan %1 min").arg(minutes);
    }
    // Both counts are truncated totals: 125 min 40 s gives 125 and 2, and 125 - 60 * 2 leaves 5,
    // so "Restan 2h 5m".
    return tr("Restan %1h %2m").arg(hours).arg(minutes - 60 * hours);
}

} // namespace zentu
