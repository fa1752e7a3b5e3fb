#pragma once

#include <cstdint>
#include <string>

namespace zentu::devserver {

// Wall-clock seconds and their ISO-8601 form, the one time format the service sends.
class Clock {
public:
    static std::int64_t nowSeconds();
    // "2026-12-15T11:48:29Z"
    static std::string isoUtc(std::int64_t seconds);
};

} // namespace zentu::devserver
