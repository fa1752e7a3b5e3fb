#pragma once

#include <QCoro/QCoroTask>

namespace zentu {

// Lets a call to the service run on its own: the local copy is already written, and the
// caller neither waits for the answer nor cares about it (a failed mirror call is repaired
// by the next change or synchronisation). The client never raises from these calls.
class BackgroundCall {
public:
    BackgroundCall() = delete;

    static void start(QCoro::Task<bool> call);

    // Calls started and not yet answered; lets a test wait until every mirror call is done
    // instead of guessing how long that takes.
    static int inFlight() { return s_inFlight; }

private:
    static int s_inFlight;
};

} // namespace zentu
