#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace zentu {

// The width rules shared by every screen, in logical pixels of the window (or of the area
// a grid is given).
class Breakpoints : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Below this a page is narrow: bottom tab bar, compact top bar.
    static constexpr qreal kNarrow = 720;
    // Below this shelves are compact.
    static constexpr qreal kCompactShelves = 500;
    // Cards grow a step at each of these window widths (kNarrow among them).
    static constexpr std::array<qreal, 5> kCardSteps{360, 480, kNarrow, 1100, 1600};
    static constexpr int kCardStepCount = static_cast<int>(kCardSteps.size()) + 1;

    Q_INVOKABLE [[nodiscard]] static bool isNarrow(qreal windowWidth) {
        return windowWidth < kNarrow;
    }
    Q_INVOKABLE [[nodiscard]] static bool isCompactShelf(qreal windowWidth) {
        return windowWidth < kCompactShelves;
    }
    // Which step of kCardSteps a window is on: 0 below 360, 1 below 480, 2 below 720, 3
    // below 1100, 4 below 1600, otherwise 5.
    [[nodiscard]] static int cardStep(qreal windowWidth);
    // Side padding of pages: 12 below 600, 18 below 900, otherwise 24.
    Q_INVOKABLE [[nodiscard]] static int sidePadding(qreal windowWidth);
    // Columns of a poster grid for the width available to it: 4 below 600, 6 below 900,
    // 7 below 1250, otherwise 8.
    Q_INVOKABLE [[nodiscard]] static int posterGridColumns(qreal availableWidth);
    // The loading placeholder grid steps up to 8 columns a little later (at 1280).
    Q_INVOKABLE [[nodiscard]] static int skeletonGridColumns(qreal availableWidth);

    using QObject::QObject;
};

} // namespace zentu
