#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace zentu::test {

// Raised by waitForTask when the coroutine has not finished in time; QtTest reports it as a
// failure of the running test instead of the whole program hanging until CTest's time-out.
class TaskTimedOut : public std::runtime_error {
public:
    TaskTimedOut()
        : std::runtime_error("the awaited task did not finish in time") {}
};

// Runs a coroutine to completion for a test and hands back its value. Whatever the coroutine
// raises is rethrown here, after the wait, so the test fails on it: QCoro::waitFor on its own
// never returns when the awaited coroutine throws. A task that never finishes (a click that
// did not land, a page that never closed) fails the test after `limit`.
template <typename T>
T waitForTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    // Shared with the coroutine, which outlives this call when the wait gives up.
    struct State {
        std::exception_ptr raised;
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        bool done = false;
        QEventLoop *loop = nullptr;
    };
    auto state = std::make_shared<State>();
    auto run = [](QCoro::Task<T> inner, std::shared_ptr<State> shared) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(inner);
            } else {
                shared->value.emplace(co_await std::move(inner));
            }
        } catch (...) {
            shared->raised = std::current_exception();
        }
        shared->done = true;
        if (shared->loop)
            shared->loop->quit();
    };
    QCoro::Task<void> running = run(std::move(task), state);
    if (!state->done) {
        QEventLoop loop;
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        state->loop = &loop;
        loop.exec();
        state->loop = nullptr;
    }
    if (!state->done) {
        QTest::qFail("The awaited task did not finish in time", __FILE__, __LINE__);
        throw TaskTimedOut();
    }
    if (state->raised)
        std::rethrow_exception(state->raised);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->value);
}

} // namespace zentu::test
