#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The moving band of AppleTvShimmer: for an animation value v in 0…1, the three gradient
// stops (base, highlight, base) at clamp(v − 0.35), clamp(v), clamp(v + 0.35), along a line
// from (−2, −0.4) to (2, 0.4) in box coordinates where −1…1 spans the box.
class ShimmerGradient : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(qreal boxWidth READ boxWidth WRITE setBoxWidth NOTIFY changed)
    Q_PROPERTY(qreal boxHeight READ boxHeight WRITE setBoxHeight NOTIFY changed)
    Q_PROPERTY(qreal stop0 READ stop0 NOTIFY changed)
    Q_PROPERTY(qreal stop1 READ stop1 NOTIFY changed)
    Q_PROPERTY(qreal stop2 READ stop2 NOTIFY changed)
    Q_PROPERTY(QPointF start READ start NOTIFY changed)
    Q_PROPERTY(QPointF end READ end NOTIFY changed)

public:
    using QObject::QObject;

    static constexpr qreal kBandHalfWidth = 0.35;

    [[nodiscard]] qreal value() const { return m_value; }
    void setValue(qreal value);
    [[nodiscard]] qreal boxWidth() const { return m_width; }
    void setBoxWidth(qreal width);
    [[nodiscard]] qreal boxHeight() const { return m_height; }
    void setBoxHeight(qreal height);

    [[nodiscard]] qreal stop0() const;
    [[nodiscard]] qreal stop1() const;
    [[nodiscard]] qreal stop2() const;
    // The gradient line in the box's pixel coordinates.
    [[nodiscard]] QPointF start() const;
    [[nodiscard]] QPointF end() const;

signals:
    void changed();

private:
    [[nodiscard]] QPointF toPixels(qreal x, qreal y) const;

    qreal m_value = 0;
    qreal m_width = 0;
    qreal m_height = 0;
};

} // namespace zentu
