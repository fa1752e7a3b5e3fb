#pragma once

#include <utility>

namespace zentu {

// What a read from the service gave: the value the operation hands out (its usual failure
// result, e.g. an empty list, when the read failed) and whether the service gave a usable
// answer at all. This is how a screen tells "the service answered, and there is nothing"
// from "the service could not be reached":
//
//   auto request = ApiService::instance()->tryGetContents(u"movie"_qs, 24, kids);
//   const ApiResult<QList<MediaItem>> movies = co_await request;
//   if (movies.failed)
//       ...show the failure and "Reintentar"...
//   else if (movies.value.isEmpty())
//       ...show "nothing here"...
template <typename T>
struct ApiResult {
    T value{};
    // No answer (refused connection, time-out, too large), a status other than 200, or a
    // body that is not what the operation reads. Nothing was sent for want of a token is
    // not a failure: the answer is simply empty.
    bool failed = false;

    [[nodiscard]] bool ok() const { return !failed; }

    static ApiResult answered(T v) { return ApiResult{std::move(v), false}; }
    static ApiResult failure(T fallback = T{}) { return ApiResult{std::move(fallback), true}; }
};

} // namespace zentu
