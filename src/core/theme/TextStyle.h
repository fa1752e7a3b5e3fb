#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// One named text style of the theme (size in logical pixels, CSS-like weight).
class TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(qreal size MEMBER size CONSTANT)
    Q_PROPERTY(int weight MEMBER weight CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(qreal letterSpacing MEMBER letterSpacing CONSTANT)

public:
    qreal size = 14;
    int weight = 400;
    QColor color = Qt::white;
    qreal letterSpacing = 0;

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

} // namespace zentu
