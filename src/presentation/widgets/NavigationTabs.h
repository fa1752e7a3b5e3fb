#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The home screen's four tabs, in order, shared by the top and the bottom bar so both
// always agree on what index means which body.
class NavigationTabs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Maps with "label" and "icon" (a Lucide name), index = position.
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)

public:
    struct Tab {
        // Untranslated: tabs() hands out the translation.
        const char *label;
        QString icon;
    };

    using QObject::QObject;

    [[nodiscard]] static const QList<Tab> &all();
    [[nodiscard]] static QVariantList tabs();
};

} // namespace zentu
