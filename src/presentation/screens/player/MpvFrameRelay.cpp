#include "MpvFrameRelay.h"

#include "MpvVideoItem.h"

#include <QMetaObject>

namespace zentu {

// Queued calls to an object that is deleted before they run are discarded by Qt, so only
// the moment of posting needs the lock. (Calls by name: Qt owns the queued call entirely.)

void MpvFrameRelay::requestFrame() {
    const std::lock_guard lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, "update", Qt::QueuedConnection);
}

void MpvFrameRelay::reportReady() {
    const std::lock_guard lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, "onRenderContextReady", Qt::QueuedConnection);
}

void MpvFrameRelay::reportFailure(const QString &reason) {
    const std::lock_guard lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, "onRenderContextFailed", Qt::QueuedConnection,
                                  Q_ARG(QString, reason));
}

void MpvFrameRelay::detach() {
    const std::lock_guard lock(m_mutex);
    m_item = nullptr;
}

} // namespace zentu
