/*
 * Creates the QML engine, loads and shows the app's root window, and lets tests find items in it
 * by object name. start() has to succeed before items are looked up or window-manager commands are
 * run.
 */
#include "AppWindowFixture.h"

#include "AppStartup.h"

#include "ZentuQmlModule.h"
#include <QProcess>
#include <QTest>

ZENTU_IMPORT_QML_MODULE

namespace zentu::test {

AppWindowFixture::AppWindowFixture()
    : m_engine(std::make_unique<QQmlEngine>()) {
    AppStartup::prepareEngine(*m_engine);
}

AppWindowFixture::~AppWindowFixture() {
    // Runs before the members are destroyed, so the window goes while its engine is still alive.
    // The QPointer is null if the window is already gone, and deleting null does nothing.
    delete m_window.data();
}

bool AppWindowFixture::start() {
    m_window = AppStartup::loadRoot(*m_engine);
    if (!m_window) {
        QTest::qFail("ZentuApp did not load", __FILE__, __LINE__);
        return false;
    }
    AppStartup::showWindow(m_window);
    if (!QTest::qWaitForWindowExposed(m_window)) {
        QTest::qFail("window was never exposed", __FILE__, __LINE__);
        return false;
    }
    return true;
}

QQuickItem *AppWindowFixture::item(const QString &objectName) const {
    if (!m_window) {
        return nullptr;
    }
    // Walk the visual tree (pages are not QObject children of the window). Pages stacked
    // below the top one keep their items, so a visible match wins.
    QList<QQuickItem *> matches;
    // Taking from the front and appending children walks level by level, so matches are ordered
    // from the shallowest down.
    QList<QQuickItem *> queue{m_window->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem *current = queue.takeFirst();
        if (current->objectName() == objectName) {
            matches.append(current);
        }
        queue += current->childItems();
    }
    // isVisible() also reflects hidden ancestors. If no match is visible the first hidden one is
    // returned, so a non-null result may not be on screen.
    for (QQuickItem *candidate : matches) {
        if (candidate->isVisible()) {
            return candidate;
        }
    }
    return matches.isEmpty() ? nullptr : matches.first();
}

QPoint AppWindowFixture::centerOf(const QQuickItem *item) {
    // A 40x30 item whose corner is at (100, 0) gives (120, 15). The item must not be null.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

bool AppWindowFixture::windowManager(const QStringList &wmctrlArguments) const {
    // With -i, wmctrl takes a numeric window id instead of a title; id 52428803 is passed as
    // 0x3200003.
    QStringList args{QStringLiteral("-i"), QStringLiteral("-r"),
                     QStringLiteral("0x%1").arg(m_window->winId(), 0, 16)};
    args += wmctrlArguments;
    return QProcess::execute(QStringLiteral("wmctrl"), args) == 0;
}

} // namespace zentu::test
