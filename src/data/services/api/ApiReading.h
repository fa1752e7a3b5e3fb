#pragma once

// The reading steps ApiService's operations share once a body has been decoded. Internal to
// the service client.

#include "ApiResult.h"

#include <QList>

#include <nlohmann/json.hpp>

#include <optional>
#include <type_traits>

namespace zentu::ApiReading {

using Json = nlohmann::ordered_json;

enum class MissingKey {
    IsEmpty,  // an object without the key holds an empty list
    IsFailure // the key must be there
};

// The list under `key` of an object body, when every element is an object; nullptr when
// the body is not an object, the value is not a list or an element is not an object.
inline const Json *objectListUnder(const Json &body, const char *key, MissingKey missing) {
    static const Json empty = Json::array();
    if (!body.is_object())
        return nullptr;
    const auto it = body.find(key);
    if (it == body.end())
        return missing == MissingKey::IsEmpty ? &empty : nullptr;
    if (!it->is_array())
        return nullptr;
    for (const Json &element : *it) {
        if (!element.is_object())
            return nullptr;
    }
    return &*it;
}

// Each element of `list` read by `read` (which returns T, or std::optional<T> when it can
// refuse an element); one refused element refuses the whole list.
template <typename T, typename Read>
std::optional<QList<T>> readEach(const Json &list, Read read) {
    QList<T> items;
    items.reserve(static_cast<qsizetype>(list.size()));
    for (const Json &element : list) {
        if constexpr (std::is_same_v<std::invoke_result_t<Read, const Json &>, std::optional<T>>) {
            std::optional<T> item = read(element);
            if (!item)
                return std::nullopt;
            items.append(std::move(*item));
        } else {
            items.append(read(element));
        }
    }
    return items;
}

// Turns what a GET gave into the operation's result: a failed request stays failed; nothing
// sent (no token) is an empty answer; otherwise `read` reads the body, and a body it cannot
// read is a failure.
template <typename T, typename Read>
ApiResult<T> readAnswer(const ApiResult<std::optional<Json>> &answer, Read read) {
    if (answer.failed)
        return ApiResult<T>::failure();
    if (!answer.value)
        return ApiResult<T>::answered(T{});
    std::optional<T> value = read(*answer.value);
    if (!value)
        return ApiResult<T>::failure();
    return ApiResult<T>::answered(std::move(*value));
}

} // namespace zentu::ApiReading
