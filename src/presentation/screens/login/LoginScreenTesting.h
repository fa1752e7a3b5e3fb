#pragma once

#include <chrono>

namespace zentu {

// Test-only switch: shorter polling, countdown and success-pause intervals, so the sign-in
// page's timed behaviour runs in moments. Takes effect for screens made afterwards. Nothing
// in the shipped program includes this header.
class LoginScreenTesting {
public:
    LoginScreenTesting() = delete;

    static void setIntervals(std::chrono::milliseconds qrPoll, std::chrono::milliseconds codePoll,
                             std::chrono::milliseconds countdownTick,
                             std::chrono::milliseconds successPause);
    // Back to the built-in intervals (2 s, 2.5 s, 1 s, 1 s).
    static void reset();
};

} // namespace zentu
