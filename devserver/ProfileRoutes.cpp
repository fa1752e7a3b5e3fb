#include "ProfileRoutes.h"

#include "HttpReply.h"
#include "ProfileLibraryStore.h"
#include "ProfileStore.h"
#include "Router.h"
#include "ServiceContext.h"

#include <httplib.h>

namespace zentu::devserver {

namespace {
using Request = httplib::Request;
using Response = httplib::Response;
using Params = Router::Params;
using Json = nlohmann::ordered_json;

// Wraps a handler that needs the caller (and, for writes, the body).
template <typename Work>
Router::Handler authenticated(ServiceContext &context, Work work) {
    return [&context, work](const Request &req, Response &res, const Params &params) {
        const auto caller = context.requireCaller(req, res);
        if (!caller)
            return;
        HttpReply::answer(res, work(caller->accountId, params, Json()));
    };
}

template <typename Work>
Router::Handler authenticatedWithBody(ServiceContext &context, Work work) {
    return [&context, work](const Request &req, Response &res, const Params &params) {
        const auto caller = context.requireCaller(req, res);
        if (!caller)
            return;
        const auto body = HttpReply::objectBody(req, res);
        if (!body)
            return;
        HttpReply::answer(res, work(caller->accountId, params, *body));
    };
}
} // namespace

void ProfileRoutes::install(Router &router, ServiceContext &context) {
    ProfileStore &profiles = context.profiles;
    ProfileLibraryStore &library = context.library;

    router.add(
        "GET", "/api/user/profiles",
        authenticated(context, [&profiles](std::int64_t account, const Params &, const Json &) {
            return profiles.list(account);
        }));
    router.add("POST", "/api/user/profiles",
               authenticatedWithBody(
                   context, [&profiles](std::int64_t account, const Params &, const Json &body) {
                       return profiles.create(account, body);
                   }));
    router.add("PUT", "/api/user/profiles/:id",
               authenticatedWithBody(
                   context, [&profiles](std::int64_t account, const Params &p, const Json &body) {
                       return profiles.update(account, p[0], body);
                   }));
    router.add(
        "DELETE", "/api/user/profiles/:id",
        authenticated(context, [&profiles](std::int64_t account, const Params &p, const Json &) {
            return profiles.remove(account, p[0]);
        }));

    router.add(
        "GET", "/api/user/profiles/:id/history",
        authenticated(context, [&library](std::int64_t account, const Params &p, const Json &) {
            return library.history(account, p[0]);
        }));
    router.add("POST", "/api/user/profiles/:id/history",
               authenticatedWithBody(
                   context, [&library](std::int64_t account, const Params &p, const Json &body) {
                       return library.saveHistory(account, p[0], body);
                   }));
    router.add(
        "DELETE", "/api/user/profiles/:id/history",
        authenticated(context, [&library](std::int64_t account, const Params &p, const Json &) {
            return library.clearHistory(account, p[0]);
        }));
    router.add(
        "DELETE", "/api/user/profiles/:id/history/:key",
        authenticated(context, [&library](std::int64_t account, const Params &p, const Json &) {
            return library.removeHistory(account, p[0], p[1]);
        }));

    router.add(
        "GET", "/api/user/profiles/:id/watchlist",
        authenticated(context, [&library](std::int64_t account, const Params &p, const Json &) {
            return library.watchlist(account, p[0]);
        }));
    router.add("POST", "/api/user/profiles/:id/watchlist",
               authenticatedWithBody(
                   context, [&library](std::int64_t account, const Params &p, const Json &body) {
                       return library.addToWatchlist(account, p[0], body);
                   }));
    router.add(
        "DELETE", "/api/user/profiles/:id/watchlist/:mediaId",
        authenticated(context, [&library](std::int64_t account, const Params &p, const Json &) {
            return library.removeFromWatchlist(account, p[0], p[1]);
        }));
}

} // namespace zentu::devserver
