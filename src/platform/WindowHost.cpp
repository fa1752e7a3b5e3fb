/*
 * Forwards QML's window requests to one QWindow and keeps a cached flag of whether it is
 * maximised. setWindow() links the two directions by connecting the window's state signal to
 * updateMaximized(), and toggling, moving and resizing then decide by that flag. With no window
 * set, or after it was destroyed, the forwarding calls do nothing or return false. The start-up
 * function is static and touches only the window it is given.
 */
#include "WindowHost.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace zentu {

WindowHost::WindowHost(QObject *parent)
    : QObject(parent) {}

void WindowHost::setWindow(QWindow *window) {
    if (m_window == window) {
        return;
    }
    // Without this a replaced window would go on triggering updateMaximized().
    disconnect(m_stateConnection);
    m_window = window;
    if (m_window) {
        m_stateConnection =
            connect(m_window, &QWindow::windowStateChanged, this, &WindowHost::updateMaximized);
    }
    emit windowChanged();
    // The new window may already be maximised, or be null, so the flag is recomputed without
    // waiting for a state signal.
    updateMaximized();
}

void WindowHost::updateMaximized() {
    const bool maximized = m_window && (m_window->windowStates() & Qt::WindowMaximized);
    if (maximized != m_maximized) {
        m_maximized = maximized;
        emit maximizedChanged(maximized);
    }
}

void WindowHost::minimize() {
    if (m_window) {
        m_window->showMinimized();
    }
}

void WindowHost::maximize() {
    if (m_window) {
        m_window->showMaximized();
    }
}

void WindowHost::unmaximize() {
    if (m_window) {
        m_window->showNormal();
    }
}

void WindowHost::toggleMaximized() {
    if (m_maximized) {
        unmaximize();
    } else {
        maximize();
    }
}

void WindowHost::close() {
    if (m_window) {
        m_window->close();
    }
}

bool WindowHost::startMove() {
    return m_window && m_window->startSystemMove();
}

void WindowHost::moveBy(qreal dx, qreal dy) {
    if (m_window && !m_maximized) {
        // Each step is rounded on its own: 1.6 moves 2 pixels, 0.4 none.
        m_window->setPosition(m_window->position() + QPoint(qRound(dx), qRound(dy)));
    }
}

bool WindowHost::startResize(int edges) {
    return m_window && !m_maximized && m_window->startSystemResize(Qt::Edges(edges));
}

void WindowHost::applyStartupOptions(QWindow *window) {
    // Our own title bar replaces the system's; a plain Qt::Window keeps the taskbar entry
    // (tool and splash windows would be skipped by it).
    window->setFlags((window->flags() & ~Qt::WindowType_Mask) | Qt::Window |
                     Qt::FramelessWindowHint);
    // A window that remembers a maximised, full-screen or minimised state opens normal.
    window->setWindowStates(Qt::WindowNoState);
    window->resize(kInitialSize);
    if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        // Centring needs the size set above: a free area of 1920 x 1040 at 0,0 gives 320,160.
        const QRect available = screen->availableGeometry();
        window->setPosition(available.x() + (available.width() - window->width()) / 2,
                            available.y() + (available.height() - window->height()) / 2);
    }
    window->setMinimumSize(kMinimumSize);
    if (auto *quickWindow = qobject_cast<QQuickWindow *>(window)) {
        quickWindow->setColor(Qt::transparent);
    }
}

} // namespace zentu
