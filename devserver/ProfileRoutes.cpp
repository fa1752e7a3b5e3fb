/*
 * Connects the profile URLs to ProfileStore and ProfileLibraryStore. install() registers each
 * route through Routes, which checks the caller and, where asked, the body before the lambda runs;
 * the JsonAnswer from the store then becomes the response. The lambdas check nothing themselves
 * and pass on the account of the checked caller, not one named in the URL or body.
 */
#include "ProfileRoutes.h"

#include "ProfileLibraryStore.h"
#include "ProfileStore.h"
#include "RequestChecks.h"
#include "ServiceContext.h"

namespace zentu::devserver {

void ProfileRoutes::install(Router &router, ServiceContext &context) {
    ProfileStore &profiles = context.profiles;
    ProfileLibraryStore &library = context.library;
    Routes routes(router, context);
    // Every route here acts for the signed-in account and answers what its store decided.
    const auto add = [&routes](const char *method, const char *pattern, Needs needs,
                               std::function<JsonAnswer(const Call &)> work) {
        // The wrapper takes `work` over by move, because it is called after add has returned.
        routes.add(method, pattern, needs,
                   [work = std::move(work)](Call &call) { call.answer(work(call)); });
    };
    // The choice depends on whether a body is needed, not on whether data changes, which is why
    // the DELETE routes use kRead.
    constexpr Needs kRead = Needs::Caller;
    constexpr Needs kWrite = Needs::CallerAndBody;
    using C = const Call &;

    // The handlers keep references to the stores inside `context`, so it must outlive the router.
    add("GET", "/api/user/profiles", kRead, [&](C c) { return profiles.list(c.account()); });
    add("POST", "/api/user/profiles", kWrite,
        [&](C c) { return profiles.create(c.account(), c.body); });
    add("PUT", "/api/user/profiles/:id", kWrite,
        [&](C c) { return profiles.update(c.account(), c.param(0), c.body); });
    add("DELETE", "/api/user/profiles/:id", kRead,
        [&](C c) { return profiles.remove(c.account(), c.param(0)); });

    add("GET", "/api/user/profiles/:id/history", kRead,
        [&](C c) { return library.history(c.account(), c.param(0)); });
    add("POST", "/api/user/profiles/:id/history", kWrite,
        [&](C c) { return library.saveHistory(c.account(), c.param(0), c.body); });
    add("DELETE", "/api/user/profiles/:id/history", kRead,
        [&](C c) { return library.clearHistory(c.account(), c.param(0)); });
    // param(1) is :key; the route above, without that segment, clears the whole history.
    add("DELETE", "/api/user/profiles/:id/history/:key", kRead,
        [&](C c) { return library.removeHistory(c.account(), c.param(0), c.param(1)); });

    add("GET", "/api/user/profiles/:id/watchlist", kRead,
        [&](C c) { return library.watchlist(c.account(), c.param(0)); });
    add("POST", "/api/user/profiles/:id/watchlist", kWrite,
        [&](C c) { return library.addToWatchlist(c.account(), c.param(0), c.body); });
    add("DELETE", "/api/user/profiles/:id/watchlist/:mediaId", kRead,
        [&](C c) { return library.removeFromWatchlist(c.account(), c.param(0), c.param(1)); });
}

} // namespace zentu::devserver
