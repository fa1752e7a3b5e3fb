#pragma once

namespace zentu::devserver {

class Router;
struct ServiceContext;

// /api/auth/...: token sign-in, the account check, QR sessions, activation codes and the
// account's devices.
class AuthRoutes {
public:
    static void install(Router &router, ServiceContext &context);
};

} // namespace zentu::devserver
