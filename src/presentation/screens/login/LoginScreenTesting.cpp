/*
 * Replaces the static interval set that LoginScreen reads; the values hold for the whole process
 * until reset() assigns a default-built set, which brings back the initialisers written in the
 * header.
 */
#include "LoginScreenTesting.h"

#include "LoginScreen.h"

namespace zentu {

void LoginScreenTesting::setIntervals(std::chrono::milliseconds qrPoll,
                                      std::chrono::milliseconds codePoll,
                                      std::chrono::milliseconds countdownTick,
                                      std::chrono::milliseconds successPause) {
    LoginScreen::s_intervals = {.qrPoll = qrPoll,
                                .codePoll = codePoll,
                                .countdownTick = countdownTick,
                                .successPause = successPause};
}

void LoginScreenTesting::reset() {
    LoginScreen::s_intervals = {};
}

} // namespace zentu
