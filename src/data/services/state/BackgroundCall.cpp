#include "BackgroundCall.h"

namespace zentu {

int BackgroundCall::s_inFlight = 0;

namespace {

// Owns the call's task until it ends. The returned task is dropped by the caller: QCoro
// tasks start at once, and one whose handle is gone keeps running and frees its own frame
// when it finishes. Nothing is captured, so nothing can dangle.
QCoro::Task<void> runToEnd(QCoro::Task<bool> call, int &inFlight) {
    try {
        co_await call;
    } catch (...) {
        // The client reports failures as false; anything else is as unwanted as a failure.
    }
    --inFlight;
}

} // namespace

void BackgroundCall::start(QCoro::Task<bool> call) {
    ++s_inFlight;
    static_cast<void>(runToEnd(std::move(call), s_inFlight));
}

} // namespace zentu
