#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace zentu::devserver {

// Request bodies as JSON, refused before anything is stored when they could hurt later
// readers: the service writes stored values out again (nlohmann's dump() recurses once per
// level) and the client refuses answers nested deeper than its decoder's limit.
class JsonBody {
public:
    using Json = nlohmann::ordered_json;

    JsonBody() = delete;

    // The client's own decoder limit.
    static constexpr int kMaxDepth = 128;

    // True when `text` nests arrays and objects deeper than `limit`; text inside strings does
    // not count. A cheap scan, run before parsing.
    static bool nestsDeeperThan(std::string_view text, int limit);
    // 0 for a scalar, 1 for an array or object of scalars, and so on.
    static int depthOf(const Json &value);
    // The body as a JSON object; otherwise nullopt with the Spanish reason in `error`.
    static std::optional<Json> parseObject(std::string_view text, std::string &error);
};

} // namespace zentu::devserver
