#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The app's handle on its top-level window: the operations a frameless window needs from
// the window system (minimise, maximise, close, move, resize) and the maximised state,
// which follows the window whatever changed it (our buttons, a double click, or a
// shortcut of the window manager).
class WindowHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool maximized READ isMaximized NOTIFY maximizedChanged)

public:
    explicit WindowHost(QObject *parent = nullptr);

    [[nodiscard]] QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    [[nodiscard]] bool isMaximized() const { return m_maximized; }

    Q_INVOKABLE void minimize();
    Q_INVOKABLE void maximize();
    Q_INVOKABLE void unmaximize();
    Q_INVOKABLE void toggleMaximized();
    Q_INVOKABLE void close();

    // Hands the move to the window system; false when it refuses (no window manager, or
    // one that does not support it), in which case the caller moves the window itself
    // with moveBy().
    Q_INVOKABLE bool startMove();
    Q_INVOKABLE void moveBy(qreal dx, qreal dy);
    // edges: a combination of Qt::Edge values.
    Q_INVOKABLE bool startResize(int edges);

    // The window options applied once, before the window is first shown.
    static void applyStartupOptions(QWindow *window);
    static constexpr QSize kInitialSize{1280, 720};
    static constexpr QSize kMinimumSize{850, 500};

signals:
    void windowChanged();
    void maximizedChanged(bool maximized);

private:
    void updateMaximized();

    QPointer<QWindow> m_window;
    QMetaObject::Connection m_stateConnection;
    bool m_maximized = false;
};

} // namespace zentu
