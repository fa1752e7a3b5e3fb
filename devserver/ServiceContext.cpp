/*
 * Gives route handlers the caller behind a request's bearer token and the base URL for a request,
 * which is worked out with listenBaseUrl as the second input.
 */
#include "ServiceContext.h"

#include "AccountStore.h"
#include "HttpReply.h"

namespace zentu::devserver {

std::optional<Caller> ServiceContext::requireCaller(const httplib::Request &request,
                                                    httplib::Response &response) const {
    auto caller = accounts.authenticate(HttpReply::bearerToken(request));
    // The 401 answer is already written here, so a handler that gets nullopt has only to return.
    if (!caller)
        HttpReply::json(response, 401,
                        {{"success", false},
                         {"authenticated", false},
                         {"error", "Sesión no válida o caducada"}});
    return caller;
}

std::string ServiceContext::baseUrl(const httplib::Request &request) const {
    return HttpReply::baseUrl(request, listenBaseUrl);
}

} // namespace zentu::devserver
