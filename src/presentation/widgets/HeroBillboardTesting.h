#pragma once

namespace zentu {

class HeroBillboard;

// Test-only access to a hero billboard. Nothing in the shipped program includes this
// header.
class HeroBillboardTesting {
public:
    HeroBillboardTesting() = delete;

    // A shorter period than the eight seconds of the auto-advance.
    static void setAutoScrollInterval(HeroBillboard &billboard, int ms);
};

} // namespace zentu
