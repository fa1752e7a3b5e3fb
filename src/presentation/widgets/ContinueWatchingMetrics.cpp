#include "ContinueWatchingMetrics.h"

namespace zentu {

int ContinueWatchingMetrics::cardWidth(qreal windowWidth) {
    if (windowWidth < 360) {
        return 190;
    }
    if (windowWidth < 480) {
        return 210;
    }
    if (windowWidth < 720) {
        return 230;
    }
    return windowWidth < 1100 ? 250 : 270;
}

QString ContinueWatchingMetrics::_formatRemaining(std::chrono::milliseconds remaining) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(remaining).count();
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(remaining).count();
    if (minutes < 1) {
        return tr("Resta menos de 1 min");
    }
    if (hours < 1) {
        return tr("Restan %1 min").arg(minutes);
    }
    return tr("Restan %1h %2m").arg(hours).arg(minutes - 60 * hours);
}

} // namespace zentu
