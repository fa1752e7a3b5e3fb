#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWindow>

#include <optional>

namespace zentu {

// The player page's changes of its native window (full screen in and out), shared by its
// full-screen and picture-in-picture actions.
[[nodiscard]] bool isFullScreenWindow(const QWindow *window);
void setNativeFullScreen(QWindow *window, bool on);
// Puts the window in or out of full screen and waits until the window manager has resized
// it (or a moment has passed: a hidden window is never resized). No window (a page tested
// without one) has nothing to change. Gives the failure, if any.
QCoro::Task<std::optional<QString>> changeNativeFullScreen(QPointer<QWindow> window, bool on);

} // namespace zentu
