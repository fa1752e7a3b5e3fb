#pragma once

namespace zentu::devserver {

class Router;
struct ServiceContext;

// GET /api/contents, /api/search, /api/genres, /api/top10, /api/hero and /api/detail/...
class CatalogueRoutes {
public:
    static void install(Router &router, ServiceContext &context);
};

} // namespace zentu::devserver
