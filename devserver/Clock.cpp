/*
 * Reads the system clock as whole Unix seconds and formats such values as UTC text, so 0 becomes
 * "1970-01-01T00:00:00Z".
 */
#include "Clock.h"

#include <chrono>
#include <ctime>

namespace zentu::devserver {

std::int64_t Clock::nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Clock::isoUtc(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    // gmtime_r fills this local struct, so concurrent calls share no buffer.
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace zentu::devserver
