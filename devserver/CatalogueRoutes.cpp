#include "CatalogueRoutes.h"

#include "Catalogue.h"
#include "HttpReply.h"
#include "Router.h"
#include "ServiceContext.h"

#include <httplib.h>

namespace zentu::devserver {

namespace {
using Request = httplib::Request;
using Response = httplib::Response;
using Params = Router::Params;

bool kidsParam(const Request &request) {
    return request.get_param_value("kids") == "true";
}

bool validType(const std::string &type) {
    return type == "movie" || type == "series" || type == "anime";
}
} // namespace

void CatalogueRoutes::install(Router &router, ServiceContext &context) {
    Catalogue &catalogue = context.catalogue;

    router.add("GET", "/api/contents",
               [&catalogue](const Request &req, Response &res, const Params &) {
                   const std::string type = req.get_param_value("type");
                   if (!validType(type))
                       return HttpReply::error(res, 400,
                                               "Parámetro type no válido: movie, series o anime");
                   const auto limit = HttpReply::intParam(req, res, "limit", 30, 1, 100);
                   if (!limit)
                       return;
                   const auto page = HttpReply::intParam(req, res, "page", 1, 1, 100000);
                   if (!page)
                       return;
                   HttpReply::answer(res, catalogue.contents(type, req.get_param_value("genre"),
                                                             kidsParam(req), *limit, *page));
               });

    router.add(
        "GET", "/api/search", [&catalogue](const Request &req, Response &res, const Params &) {
            const std::string type = req.get_param_value("type");
            if (!type.empty() && !validType(type))
                return HttpReply::error(res, 400,
                                        "Parámetro type no válido: movie, series o anime");
            const std::string query = req.get_param_value("q");
            if (query.size() > 200)
                return HttpReply::error(res, 400, "La búsqueda es demasiado larga");
            const auto limit = HttpReply::intParam(req, res, "limit", 40, 1, 100);
            if (!limit)
                return;
            const auto page = HttpReply::intParam(req, res, "page", 1, 1, 100000);
            if (!page)
                return;
            HttpReply::answer(res, catalogue.search(query, type, kidsParam(req), *limit, *page));
        });

    router.add("GET", "/api/genres", [](const Request &, Response &res, const Params &) {
        HttpReply::json(res, 200, {{"genres", Catalogue::genres()}});
    });

    router.add("GET", "/api/top10",
               [&catalogue](const Request &req, Response &res, const Params &) {
                   HttpReply::json(res, 200, catalogue.topTen(kidsParam(req)));
               });

    router.add("GET", "/api/hero", [&catalogue](const Request &req, Response &res, const Params &) {
        HttpReply::json(res, 200, catalogue.hero(kidsParam(req)));
    });

    router.add("GET", "/api/detail/:id",
               [&catalogue](const Request &, Response &res, const Params &p) {
                   HttpReply::answer(res, catalogue.detail(p[0]));
               });

    router.add("GET", "/api/detail/:id/seasons",
               [&catalogue](const Request &, Response &res, const Params &p) {
                   HttpReply::answer(res, catalogue.seasons(p[0]));
               });

    router.add("GET", "/api/detail/:id/episodes",
               [&catalogue](const Request &, Response &res, const Params &p) {
                   HttpReply::answer(res, catalogue.episodes(p[0]));
               });
}

} // namespace zentu::devserver
