/*
 * Turns changes of one boolean into inhibit and release calls on an inhibitor this object owns.
 * Repeated values stop at the setters, so the inhibitor and the change signals see real changes
 * only.
 */
#include "KeepScreenAwake.h"

#include "ScreenSaverInhibitor.h"

namespace zentu {

KeepScreenAwake::KeepScreenAwake(QObject *parent)
    : KeepScreenAwake(ScreenSaverInhibitor::create(), parent) {}

KeepScreenAwake::KeepScreenAwake(std::unique_ptr<ScreenSaverInhibitor> inhibitor, QObject *parent)
    : QObject(parent)
    , m_inhibitor(std::move(inhibitor))
    // Some desktops show it next to the app's name in their power menu.
    , m_reason(tr("Reproduciendo vídeo")) {}

KeepScreenAwake::~KeepScreenAwake() {
    m_inhibitor->release();
}

void KeepScreenAwake::setActive(bool active) {
    if (active == m_active)
        return;
    // Stored before the signal goes out, so a slot that reads the property back sees the new
    // value.
    m_active = active;
    if (active)
        m_inhibitor->inhibit(m_reason);
    else
        m_inhibitor->release();
    emit activeChanged();
}

void KeepScreenAwake::setReason(const QString &reason) {
    if (reason == m_reason)
        return;
    // Only stored here: the inhibitor receives the text the next time `active` turns true.
    m_reason = reason;
    emit reasonChanged();
}

bool KeepScreenAwake::isInhibiting() const {
    return m_inhibitor->isInhibiting();
}

} // namespace zentu
