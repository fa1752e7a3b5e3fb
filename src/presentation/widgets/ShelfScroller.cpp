#include "ShelfScroller.h"

#include <algorithm>

namespace zentu {

void ShelfScroller::setOffset(qreal offset) {
    if (qFuzzyCompare(1 + m_offset, 1 + offset)) {
        return;
    }
    m_offset = offset;
    emit offsetChanged();
    _updateScrollButtons();
}

void ShelfScroller::setMaxOffset(qreal maxOffset) {
    if (qFuzzyCompare(1 + m_maxOffset, 1 + maxOffset)) {
        return;
    }
    m_maxOffset = maxOffset;
    emit maxOffsetChanged();
}

void ShelfScroller::setLaidOut(bool laidOut) {
    if (m_laidOut == laidOut) {
        return;
    }
    m_laidOut = laidOut;
    emit laidOutChanged();
}

void ShelfScroller::_updateScrollButtons() {
    const bool left = m_offset > kEdgeThreshold;
    const bool right = m_offset < m_maxOffset - kEdgeThreshold;
    if (left != m_canScrollLeft || right != m_canScrollRight) {
        m_canScrollLeft = left;
        m_canScrollRight = right;
        emit scrollButtonsChanged();
    }
}

qreal ShelfScroller::clampOffset(qreal offset) const {
    return std::clamp(offset, 0.0, std::max(0.0, m_maxOffset));
}

qreal ShelfScroller::scrollTarget(qreal distance) const {
    return m_laidOut ? clampOffset(m_offset + distance) : -1;
}

qreal ShelfScroller::wheelTarget(qreal deltaX, qreal deltaY) const {
    if (!m_laidOut) {
        return -1;
    }
    const qreal target = clampOffset(m_offset + (deltaY != 0 ? deltaY : deltaX));
    // A row that cannot move any further that way (at its end, or no wider than the
    // window) leaves the wheel to the page, which then scrolls instead.
    if (qAbs(target - m_offset) < 0.5) {
        return -1;
    }
    return target;
}

} // namespace zentu
