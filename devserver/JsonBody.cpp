/*
 * Parses request bodies in two stages: a flat scan refuses deep nesting first, then the text is
 * parsed and must be an object. depthOf() measures parsed values on the scale the scan uses for
 * text.
 */
#include "JsonBody.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zentu::devserver {

bool JsonBody::nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash covers just the next character, so an escaped quote does not end the
            // string and brackets after it stay uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > limit)
            return true;
        else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}

int JsonBody::depthOf(const Json &value) {
    // Iterative, so that a value of any depth can be measured safely.
    int deepest = 0;
    // Pairs a value with the number of containers around it: for [[1]] the outer array gives 1,
    // the inner 2, and the scalar is skipped.
    std::vector<std::pair<const Json *, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [current, depth] = pending.back();
        pending.pop_back();
        if (!current->is_structured())
            continue;
        deepest = std::max(deepest, depth + 1);
        for (const auto &child : *current)
            pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

std::optional<JsonBody::Json> JsonBody::parseObject(std::string_view text, std::string &error) {
    if (nestsDeeperThan(text, kMaxDepth)) {
        error = "El cuerpo JSON está anidado demasiado hondo";
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    auto body = Json::parse(text, nullptr, false);
    if (body.is_discarded()) {
        error = "El cuerpo no es JSON válido";
        return std::nullopt;
    }
    if (!body.is_object()) {
        error = "Se esperaba un objeto JSON";
        return std::nullopt;
    }
    return body;
}

} // namespace zentu::devserver
