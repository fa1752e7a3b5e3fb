/*
 * Puts the shared checks in front of each route's work. Routes::add wraps the work in a handler
 * that builds a Call, fills in the caller and the parsed body as the route's Needs ask, and runs
 * the work only if those steps succeed. Call's methods then read from the request or write the
 * response.
 */
#include "RequestChecks.h"

#include "HttpReply.h"
#include "JsonBody.h"
#include "ServiceContext.h"

#include <httplib.h>

namespace zentu::devserver {

std::string Call::query(const char *name) const {
    return request.get_param_value(name);
}

std::optional<std::string> Call::text(const char *key, bool numbersAsText) const {
    // On a route that did not ask for a body, the value is null and find() returns end(), so the
    // result is nullopt.
    const auto it = body.find(key);
    if (it == body.end())
        return std::nullopt;
    if (it->is_string())
        return it->get<std::string>();
    // 12 becomes "12", while 1.5 is not a whole number and yields nullopt.
    if (numbersAsText && it->is_number_integer())
        return it->dump();
    return std::nullopt;
}

std::string Call::baseUrl() const {
    return context.baseUrl(request);
}

void Call::json(int status, const nlohmann::ordered_json &value) const {
    HttpReply::json(response, status, value);
}

void Call::answer(const JsonAnswer &value) const {
    HttpReply::answer(response, value);
}

void Call::error(int status, const std::string &message) const {
    HttpReply::error(response, status, message);
}

void Routes::add(const char *method, const char *pattern, Needs needs, Work work) {
    // The handler keeps this reference and not `this`, so the Routes object may go away after
    // registration, but the context must stay.
    ServiceContext &context = m_context;
    m_router.add(method, pattern,
                 [&context, needs, work = std::move(work)](const httplib::Request &request,
                                                           httplib::Response &response,
                                                           const Router::Params &params) {
                     // Ranges of a JSON answer or a drawn image would let one request ask
                     // for many copies of it; only file routes bound and honour them.
                     if (!(needs & Needs::ByteRanges))
                         const_cast<httplib::Request &>(request).ranges.clear();
                     Call call{request, response, params, context, {}, nlohmann::ordered_json()};
                     if (needs & Needs::Caller) {
                         // requireCaller is given the response, so a refusal is answered there and
                         // nothing more is written here.
                         auto caller = context.requireCaller(request, response);
                         if (!caller)
                             return;
                         call.caller = std::move(*caller);
                     }
                     // Comes after the caller check, so the body of a request without a valid
                     // caller is not parsed.
                     if (needs & Needs::Body) {
                         std::string refusal;
                         auto body = JsonBody::parseObject(request.body, refusal);
                         if (!body)
                             return HttpReply::error(response, 400, refusal);
                         call.body = std::move(*body);
                     }
                     work(call);
                 });
}

} // namespace zentu::devserver
