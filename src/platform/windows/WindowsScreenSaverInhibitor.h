#pragma once

#include "ScreenSaverInhibitor.h"

namespace zentu {

// Windows: the thread execution state keeps the display on while it is set. It belongs to
// the calling thread, so every call comes from the UI thread.
class WindowsScreenSaverInhibitor final : public ScreenSaverInhibitor {
public:
    WindowsScreenSaverInhibitor() = default;
    ~WindowsScreenSaverInhibitor() override;
    WindowsScreenSaverInhibitor(const WindowsScreenSaverInhibitor &) = delete;
    WindowsScreenSaverInhibitor &operator=(const WindowsScreenSaverInhibitor &) = delete;

    void inhibit(const QString &reason) override;
    void release() override;
    [[nodiscard]] bool isInhibiting() const override { return m_inhibiting; }

private:
    bool m_inhibiting = false;
};

} // namespace zentu
