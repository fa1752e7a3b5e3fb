/*
 * Keeps one full-screen flag for the whole process and signals its changes; each QML engine gets
 * the same object.
 */
#include "WindowFrameController.h"

#include <QQmlEngine>

namespace zentu {

WindowFrameController *WindowFrameController::instance() {
    // Lives until the process ends, like every process-wide holder.
    static auto *const s_instance = new WindowFrameController();
    return s_instance;
}

WindowFrameController *WindowFrameController::create(QQmlEngine *, QJSEngine *) {
    auto *self = instance();
    // Without this the engine would take ownership and delete the shared object along with itself.
    QQmlEngine::setObjectOwnership(self, QQmlEngine::CppOwnership);
    return self;
}

void WindowFrameController::setFullScreen(bool value) {
    if (m_fullScreen == value) {
        return;
    }
    m_fullScreen = value;
    emit isFullScreenNotifierChanged(value);
}

} // namespace zentu
