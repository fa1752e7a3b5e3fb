#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace zentu::test {

// Runs a coroutine to completion for a test and hands back its value. Whatever the coroutine
// raises is rethrown here, after the wait, so the test fails on it: QCoro::waitFor on its own
// never returns when the awaited coroutine throws, and the test would hang until its time-out.
template <typename T>
T waitForTask(QCoro::Task<T> task) {
    std::exception_ptr raised;
    if constexpr (std::is_void_v<T>) {
        auto run = [](QCoro::Task<void> inner, std::exception_ptr &error) -> QCoro::Task<void> {
            try {
                co_await std::move(inner);
            } catch (...) {
                error = std::current_exception();
            }
        };
        QCoro::waitFor(run(std::move(task), raised));
        if (raised)
            std::rethrow_exception(raised);
    } else {
        std::optional<T> value;
        auto run = [](QCoro::Task<T> inner, std::optional<T> &out,
                      std::exception_ptr &error) -> QCoro::Task<void> {
            try {
                out.emplace(co_await std::move(inner));
            } catch (...) {
                error = std::current_exception();
            }
        };
        QCoro::waitFor(run(std::move(task), value, raised));
        if (raised)
            std::rethrow_exception(raised);
        return std::move(*value);
    }
}

} // namespace zentu::test
