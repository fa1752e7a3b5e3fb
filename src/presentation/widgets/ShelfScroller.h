#pragma once

#include "AppleTvTheme.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The horizontal scroll state of a shelf's row of cards: where the animated and wheel
// scrolls go, and whether the left and right scroll buttons are on offer.
class ShelfScroller : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Fed by the view from its list: current offset and the largest offset.
    Q_PROPERTY(qreal offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(qreal maxOffset READ maxOffset WRITE setMaxOffset NOTIFY maxOffsetChanged)
    // False until the row has been laid out; scrolls before that do nothing.
    Q_PROPERTY(bool laidOut READ laidOut WRITE setLaidOut NOTIFY laidOutChanged)
    Q_PROPERTY(bool canScrollLeft READ canScrollLeft NOTIFY scrollButtonsChanged)
    Q_PROPERTY(bool canScrollRight READ canScrollRight NOTIFY scrollButtonsChanged)

public:
    using QObject::QObject;

    static constexpr qreal kEdgeThreshold = 10;
    static constexpr int kAnimationMs = AppleTvTheme::kShelfScrollMs;

    [[nodiscard]] qreal offset() const { return m_offset; }
    void setOffset(qreal offset);
    [[nodiscard]] qreal maxOffset() const { return m_maxOffset; }
    void setMaxOffset(qreal maxOffset);
    [[nodiscard]] bool laidOut() const { return m_laidOut; }
    void setLaidOut(bool laidOut);
    [[nodiscard]] bool canScrollLeft() const { return m_canScrollLeft; }
    [[nodiscard]] bool canScrollRight() const { return m_canScrollRight; }

    // Where an animated scroll by a signed distance ends, or -1 when the row is not laid
    // out yet (nothing to do).
    Q_INVOKABLE [[nodiscard]] qreal scrollTarget(qreal distance) const;
    // Where a wheel event moves the row at once: by the vertical delta when it is not zero,
    // else by the horizontal one. -1 when the row is not laid out or cannot move that way
    // (the wheel then belongs to the page).
    Q_INVOKABLE [[nodiscard]] qreal wheelTarget(qreal deltaX, qreal deltaY) const;

signals:
    void offsetChanged();
    void maxOffsetChanged();
    void laidOutChanged();
    // Only when a button appears or disappears, not on every scroll step.
    void scrollButtonsChanged();

private:
    void _updateScrollButtons();
    [[nodiscard]] qreal clampOffset(qreal offset) const;

    qreal m_offset = 0;
    qreal m_maxOffset = 0;
    bool m_laidOut = false;
    bool m_canScrollLeft = false;
    bool m_canScrollRight = true;
};

} // namespace zentu
