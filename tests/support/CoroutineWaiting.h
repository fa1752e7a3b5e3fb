#pragma once

#include <QCoro/QCoroTask>

#include <optional>

namespace zentu::test {

// QCoro::waitFor never returns when the awaited coroutine throws (its helper skips the
// loop's quit), so tests that expect an error wait through this instead. Gives a copy of
// the error, or absent when nothing of type Error was raised.
template <typename Error, typename T>
std::optional<Error> waitForError(QCoro::Task<T> task) {
    std::optional<Error> raised;
    auto capture = [](QCoro::Task<T> inner, std::optional<Error> &out) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (const Error &error) {
            out = error;
        }
    };
    QCoro::waitFor(capture(std::move(task), raised));
    return raised;
}

} // namespace zentu::test
