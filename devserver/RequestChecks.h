#pragma once

#include "Caller.h"
#include "JsonAnswer.h"
#include "Router.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zentu::devserver {

struct ServiceContext;

// What a route needs checked before its work runs. The checks answer refusals themselves
// (401 for a missing or revoked token, 400 for a body that is not a JSON object or nests too
// deep), so a route's code starts where the request is known to be usable. Every route runs
// behind them, and so behind the checks of the client key made before routing.
enum class Needs : unsigned {
    Nothing = 0,
    Caller = 1,     // a signed-in caller (bearer token)
    Body = 2,       // a JSON object as the body
    ByteRanges = 4, // serves files and honours Range; elsewhere Range is ignored
    CallerAndBody = Caller | Body,
};

constexpr bool operator&(Needs a, Needs b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

// One request as its route sees it once the checks passed.
struct Call {
    const httplib::Request &request;
    httplib::Response &response;
    const Router::Params &params;
    ServiceContext &context;
    Caller caller;               // on routes that need a signed-in caller
    nlohmann::ordered_json body; // on routes that take a JSON object

    std::int64_t account() const { return caller.accountId; }
    const std::string &param(size_t index) const { return params.at(index); }
    std::string query(const char *name) const;
    // A text field of the body: nullopt when missing, null or not text (whole numbers are
    // accepted as text when `numbersAsText`).
    std::optional<std::string> text(const char *key, bool numbersAsText = false) const;
    // "http://" and the Host the client used, so absolute links point where it connected.
    std::string baseUrl() const;

    void json(int status, const nlohmann::ordered_json &value) const;
    void answer(const JsonAnswer &value) const;
    void error(int status, const std::string &message) const;
};

// Registers a route family's routes behind the shared checks.
class Routes {
public:
    using Work = std::function<void(Call &)>;

    Routes(Router &router, ServiceContext &context)
        : m_router(router)
        , m_context(context) {}

    void add(const char *method, const char *pattern, Needs needs, Work work);
    ServiceContext &context() const { return m_context; }

private:
    Router &m_router;
    ServiceContext &m_context;
};

} // namespace zentu::devserver
