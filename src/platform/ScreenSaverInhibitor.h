#pragma once

#include <QString>

#include <memory>

namespace zentu {

// Keeps the display from blanking or locking while something worth watching is shown. One
// per holder; each request is independent of the others the system may have.
class ScreenSaverInhibitor {
public:
    virtual ~ScreenSaverInhibitor() = default;

    // Both are idempotent and never block: the system is asked in the background, and a
    // system without the facility is simply not asked again.
    virtual void inhibit(const QString &reason) = 0;
    virtual void release() = 0;
    [[nodiscard]] virtual bool isInhibiting() const = 0;

    // The platform's implementation (freedesktop D-Bus on Linux, the execution state on
    // Windows), or one that does nothing elsewhere.
    static std::unique_ptr<ScreenSaverInhibitor> create();
};

} // namespace zentu
