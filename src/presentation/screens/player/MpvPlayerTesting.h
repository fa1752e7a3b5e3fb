#pragma once

#include "MpvHandle.h"

namespace zentu {

// Test-only switch: options every new player core gets after its own, e.g. "vo" and "ao"
// "null" so tests play real media without a display or a sound card, or a "speed" that
// plays a 30-second clip in a few seconds. Nothing in the shipped program includes this.
class MpvPlayerTesting {
public:
    MpvPlayerTesting() = delete;

    static void setExtraOptions(const MpvHandle::Options &options);
    [[nodiscard]] static const MpvHandle::Options &extraOptions();
    static void reset();
};

} // namespace zentu
