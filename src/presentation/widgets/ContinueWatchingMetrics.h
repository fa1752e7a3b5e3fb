#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace zentu {

// The sizing and text rules of the continue-watching shelf and its wide 16:9 cards.
class ContinueWatchingMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Stills are 16:9 whatever the width.
    static constexpr qreal kAspect = 0.5625;
    // Cards narrower than this draw smaller radii, badge, texts and bar.
    static constexpr qreal kCompactCardBelow = 225;

    // Card width by the window's width (not the shelf's).
    Q_INVOKABLE [[nodiscard]] static int cardWidth(qreal windowWidth);
    Q_INVOKABLE [[nodiscard]] static qreal cardHeight(qreal cardWidth) {
        return kAspect * cardWidth;
    }
    Q_INVOKABLE [[nodiscard]] static bool isCompactCard(qreal cardWidth) {
        return cardWidth < kCompactCardBelow;
    }
    // How far a scroll button moves the row: two cards (poster shelves move 2.5).
    Q_INVOKABLE [[nodiscard]] static qreal scrollStep(qreal cardWidth) { return 2 * cardWidth; }

    // "Resta menos de 1 min", "Restan 45 min", "Restan 2h 5m": minutes and hours truncated.
    [[nodiscard]] static QString _formatRemaining(std::chrono::milliseconds remaining);
    Q_INVOKABLE [[nodiscard]] static QString _formatRemaining(qint64 remainingMillis) {
        return _formatRemaining(std::chrono::milliseconds(remainingMillis));
    }
};

} // namespace zentu
