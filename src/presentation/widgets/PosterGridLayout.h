#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// How a grid of poster cards divides the width it is given: the columns (by Breakpoints),
// the gaps between rows and between columns, and the cells' width-to-height ratio.
// Shared by the category catalogue and the search results.
class PosterGridLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal cellRatio READ cellRatio CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal kCellRatio = 0.63;

    [[nodiscard]] static qreal cellRatio() { return kCellRatio; }
    Q_INVOKABLE [[nodiscard]] static int columns(qreal availableWidth);
    // 12, 14, 16 and 16 for the four column counts.
    Q_INVOKABLE [[nodiscard]] static int rowGap(qreal availableWidth);
    // 8, 10, 12 and 12.
    Q_INVOKABLE [[nodiscard]] static int columnGap(qreal availableWidth);
    // The width of one card when `columns` cards and their gaps fill the width.
    Q_INVOKABLE [[nodiscard]] static qreal cardWidth(qreal availableWidth);
    [[nodiscard]] static qreal cardHeight(qreal availableWidth) {
        return cardWidth(availableWidth) / kCellRatio;
    }
};

} // namespace zentu
