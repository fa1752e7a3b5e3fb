#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <memory>

namespace zentu::test {

// Brings up ZentuApp exactly as the program does (engine, root, window options, show) and
// gives tests a way to reach the items they check.
class AppWindowFixture {
public:
    AppWindowFixture();
    ~AppWindowFixture();
    AppWindowFixture(const AppWindowFixture &) = delete;
    AppWindowFixture &operator=(const AppWindowFixture &) = delete;

    // Loads the root and shows it; false (with a QtTest failure message) when it cannot.
    bool start();
    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    [[nodiscard]] QQmlEngine &engine() { return *m_engine; }

    // The first item with this objectName in the visible page's frame (or anywhere).
    [[nodiscard]] QQuickItem *item(const QString &objectName) const;
    // The logic behind the view with this objectName: its "screen" property.
    template <typename T>
    [[nodiscard]] T *backend(const QString &viewObjectName) const {
        QQuickItem *view = item(viewObjectName);
        return view ? view->property("screen").value<T *>() : nullptr;
    }
    // The centre of an item, in window coordinates.
    [[nodiscard]] static QPoint centerOf(const QQuickItem *item);

    // Runs a window-manager command on this window (e.g. wmctrl); true when it succeeded.
    bool windowManager(const QStringList &wmctrlArguments) const;

private:
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
};

} // namespace zentu::test
