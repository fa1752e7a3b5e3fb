/*
 * Works out the stops and the line of a moving highlight from an animation value and a box size.
 * The three setters share one signal, so bindings on the derived properties run again after a
 * change.
 */
#include "ShimmerGradient.h"

#include <algorithm>

namespace zentu {

void ShimmerGradient::setValue(qreal value) {
    if (qFuzzyCompare(m_value, value)) {
        return;
    }
    m_value = value;
    emit changed();
}

void ShimmerGradient::setBoxWidth(qreal width) {
    if (qFuzzyCompare(m_width, width)) {
        return;
    }
    m_width = width;
    emit changed();
}

void ShimmerGradient::setBoxHeight(qreal height) {
    if (qFuzzyCompare(m_height, height)) {
        return;
    }
    m_height = height;
    emit changed();
}

qreal ShimmerGradient::stop0() const {
    return std::clamp(m_value - kBandHalfWidth, 0.0, 1.0);
}

qreal ShimmerGradient::stop1() const {
    return std::clamp(m_value, 0.0, 1.0);
}

qreal ShimmerGradient::stop2() const {
    return std::clamp(m_value + kBandHalfWidth, 0.0, 1.0);
}

QPointF ShimmerGradient::toPixels(qreal x, qreal y) const {
    // Maps −1…1 onto the box: at width 200, x = −2 gives −100 and x = 2 gives 300, so the line
    // overshoots both sides.
    return {(x + 1) / 2 * m_width, (y + 1) / 2 * m_height};
}

QPointF ShimmerGradient::start() const {
    return toPixels(-2, -0.4);
}

QPointF ShimmerGradient::end() const {
    return toPixels(2, 0.4);
}

} // namespace zentu
