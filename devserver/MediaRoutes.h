#pragma once

namespace zentu::devserver {

class Router;
struct ServiceContext;

// Everything that ends in bytes: stream resolution (/api/stream, POST /token), clip downloads
// (/dl) and artwork (/img/..., /thumb).
class MediaRoutes {
public:
    static void install(Router &router, ServiceContext &context);
};

} // namespace zentu::devserver
