#pragma once

namespace zentu::devserver {

class Router;
struct ServiceContext;

// /api/user/profiles and each profile's history and watchlist. Every route is scoped to the
// caller's account: another account's profile answers 404 and is never read or changed.
class ProfileRoutes {
public:
    static void install(Router &router, ServiceContext &context);
};

} // namespace zentu::devserver
