#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

namespace zentu {

// The threads that read, write and decode image files, so that the UI thread never waits
// on a disk or a decoder. A pool of its own (not the global one) keeps a burst of posters
// from starving other background work, and bounds how many decoders hold memory at once.
class ImageWorkerPool {
public:
    ImageWorkerPool() = delete;

    static QThreadPool *pool();

    // Runs fn on a worker thread; the future finishes with its result. Awaiting the future
    // from a coroutine resumes it on the awaiting (UI) thread.
    template <typename Fn>
    static auto run(Fn fn) -> QFuture<std::invoke_result_t<Fn>> {
        using Result = std::invoke_result_t<Fn>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        pool()->start([promise, fn = std::move(fn)]() mutable {
            if constexpr (std::is_void_v<Result>) {
                fn();
            } else {
                promise->addResult(fn());
            }
            promise->finish();
        });
        return future;
    }
};

} // namespace zentu
