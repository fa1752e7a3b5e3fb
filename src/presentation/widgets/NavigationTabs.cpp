#include "NavigationTabs.h"

#include <QVariantMap>

namespace zentu {

const QList<NavigationTabs::Tab> &NavigationTabs::all() {
    static const QList<Tab> tabs{
        {QStringLiteral("Inicio"), QStringLiteral("house")},
        {QStringLiteral("Películas"), QStringLiteral("film")},
        {QStringLiteral("Series"), QStringLiteral("tv")},
        {QStringLiteral("Anime"), QStringLiteral("sparkles")},
    };
    return tabs;
}

QVariantList NavigationTabs::tabs() {
    QVariantList list;
    for (const Tab &tab : all()) {
        list.append(
            QVariantMap{{QStringLiteral("label"), tab.label}, {QStringLiteral("icon"), tab.icon}});
    }
    return list;
}

} // namespace zentu
