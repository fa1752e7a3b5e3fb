#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// How every scrollable area behaves: it can be dragged with any pointer (mouse included,
// so lists move by dragging on a desktop) and never draws a scrollbar. ZentuFlickable and
// ZentuListView bind to these values; use them instead of bare Flickable/ListView.
class AppleTvScrollBehavior : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dragWithAnyPointer READ dragWithAnyPointer CONSTANT)
    Q_PROPERTY(bool scrollbarsVisible READ scrollbarsVisible CONSTANT)
    Q_PROPERTY(qreal scrollbarThickness READ scrollbarThickness CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static bool dragWithAnyPointer() { return true; }
    [[nodiscard]] static bool scrollbarsVisible() { return false; }
    [[nodiscard]] static qreal scrollbarThickness() { return 0; }
};

} // namespace zentu
