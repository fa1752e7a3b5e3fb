#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zentu::devserver {

// A store's verdict on a request: the HTTP status and the JSON body to send.
struct JsonAnswer {
    JsonAnswer() = default;
    JsonAnswer(int code, nlohmann::ordered_json json, std::string serialised = {})
        : status(code)
        , body(std::move(json))
        , text(std::move(serialised)) {}

    int status = 200;
    nlohmann::ordered_json body;
    // When set, the answer's JSON already written out (and `body` is ignored): hot catalogue
    // pages are assembled from pre-serialised items.
    std::string text;

    static JsonAnswer error(int status, const std::string &message) {
        return {status, {{"success", false}, {"error", message}}};
    }
};

} // namespace zentu::devserver
