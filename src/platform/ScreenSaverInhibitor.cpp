#include "ScreenSaverInhibitor.h"

#if defined(Q_OS_LINUX)
#include "FreedesktopScreenSaverInhibitor.h"
#elif defined(Q_OS_WIN)
#include "WindowsScreenSaverInhibitor.h"
#endif

namespace zentu {

#if !defined(Q_OS_LINUX) && !defined(Q_OS_WIN)
namespace {

// Platforms without a facility we know: the request is remembered and nothing else.
class NoScreenSaverInhibitor final : public ScreenSaverInhibitor {
public:
    // The reason is dropped, and isInhibiting() then reports the request itself, not an effect on
    // the display.
    void inhibit(const QString &) override { m_inhibiting = true; }
    void release() override { m_inhibiting = false; }
    [[nodiscard]] bool isInhibiting() const override { return m_inhibiting; }

private:
    bool m_inhibiting = false;
};

} // namespace
#endif

std::unique_ptr<ScreenSaverInhibitor> ScreenSaverInhibitor::create() {
#if defined(Q_OS_LINUX)
    return std::make_unique<FreedesktopScreenSaverInhibitor>();
#elif defined(Q_OS_WIN)
    return std::make_unique<WindowsScreenSaverInhibitor>();
#else
    return std::make_unique<NoScreenSaverInhibitor>();
#endif
}

} // namespace zentu
