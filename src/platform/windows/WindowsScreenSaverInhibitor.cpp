#include "WindowsScreenSaverInhibitor.h"

#include <windows.h>

namespace zentu {

WindowsScreenSaverInhibitor::~WindowsScreenSaverInhibitor() {
    release();
}

void WindowsScreenSaverInhibitor::inhibit(const QString & /*reason*/) {
    if (m_inhibiting)
        return;
    // Continuous until cleared: the display and the system stay awake.
    if (SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) != 0)
        m_inhibiting = true;
}

void WindowsScreenSaverInhibitor::release() {
    if (!m_inhibiting)
        return;
    SetThreadExecutionState(ES_CONTINUOUS);
    m_inhibiting = false;
}

} // namespace zentu
