/*
 * Keeps one fixed tab list, built on first use, and converts it into maps for QML. Labels are
 * stored as marked source text and translated on each tabs() call, so the static list does not
 * freeze a language.
 */
#include "NavigationTabs.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace zentu {

const QList<NavigationTabs::Tab> &NavigationTabs::all() {
    static const QList<Tab> tabs{
        {QT_TR_NOOP("Inicio"), QStringLiteral("house")},
        {QT_TR_NOOP("Películas"), QStringLiteral("film")},
        {QT_TR_NOOP("Series"), QStringLiteral("tv")},
        {QT_TR_NOOP("Anime"), QStringLiteral("sparkles")},
    };
    return tabs;
}

QVariantList NavigationTabs::tabs() {
    QVariantList list;
    for (const Tab &tab : all()) {
        list.append(QVariantMap{{QStringLiteral("label"), tr(tab.label)},
                                {QStringLiteral("icon"), tab.icon}});
    }
    return list;
}

} // namespace zentu
