/*
 * Maps GET requests for the catalogue onto calls to Catalogue. The two listing handlers check
 * their parameters in order and stop at the first bad one, so a request gets one error reply and
 * Catalogue sees only checked types and page numbers. The handlers run long after install() has
 * returned and keep a reference to the context's Catalogue, which must outlive their use.
 */
#include "CatalogueRoutes.h"

#include "Catalogue.h"
#include "HttpReply.h"
#include "RequestChecks.h"
#include "ServiceContext.h"

#include <httplib.h>

namespace zentu::devserver {

namespace {
// Only the exact text "true" turns this on; "1" or "TRUE" count as off and raise no error.
bool kidsParam(const Call &call) {
    return call.query("kids") == "true";
}

// Case matters, and an empty type fails, so a caller for whom the type is optional must test for
// that first.
bool validType(const std::string &type) {
    return type == "movie" || type == "series" || type == "anime";
}

struct Page {
    int limit = 0;
    int page = 0;
};

// "limit" (1 to 100) and "page" (from 1); nullopt after answering 400 for other values.
std::optional<Page> pageParams(const Call &call, int defaultLimit) {
    const auto limit =
        HttpReply::intParam(call.request, call.response, "limit", defaultLimit, 1, 100);
    if (!limit)
        return std::nullopt;
    // With at most 100 entries a page, page * limit stays within 10,000,000 and fits an int.
    const auto page = HttpReply::intParam(call.request, call.response, "page", 1, 1, 100000);
    if (!page)
        return std::nullopt;
    return Page{*limit, *page};
}

constexpr const char *kBadType = "Parámetro type no válido: movie, series o anime";
} // namespace

void CatalogueRoutes::install(Router &router, ServiceContext &context) {
    Catalogue &catalogue = context.catalogue;
    Routes routes(router, context);

    routes.add("GET", "/api/contents", Needs::Nothing, [&catalogue](Call &call) {
        const std::string type = call.query("type");
        if (!validType(type))
            return call.error(400, kBadType);
        const auto page = pageParams(call, 30);
        // pageParams has already written the 400, so the handler only has to stop.
        if (!page)
            return;
        call.answer(catalogue.contents(type, call.query("genre"), kidsParam(call), page->limit,
                                       page->page));
    });

    routes.add("GET", "/api/search", Needs::Nothing, [&catalogue](Call &call) {
        const std::string type = call.query("type");
        // Unlike the listing above, a search may leave the type out; an empty one is passed on as
        // it is.
        if (!type.empty() && !validType(type))
            return call.error(400, kBadType);
        const std::string query = call.query("q");
        // size() counts bytes, not letters: "ñ" takes two in UTF-8, so 100 of them already reach
        // the limit.
        if (query.size() > 200)
            return call.error(400, "La búsqueda es demasiado larga");
        const auto page = pageParams(call, 40);
        if (!page)
            return;
        call.answer(catalogue.search(query, type, kidsParam(call), page->limit, page->page));
    });

    // genres() is static, so this handler needs no reference to the catalogue.
    routes.add("GET", "/api/genres", Needs::Nothing, [](Call &call) {
        call.json(200, {{"genres", Catalogue::genres()}});
    });
    routes.add("GET", "/api/top10", Needs::Nothing,
               [&catalogue](Call &call) { call.json(200, catalogue.topTen(kidsParam(call))); });
    routes.add("GET", "/api/hero", Needs::Nothing,
               [&catalogue](Call &call) { call.json(200, catalogue.hero(kidsParam(call))); });
    routes.add("GET", "/api/detail/:id", Needs::Nothing,
               [&catalogue](Call &call) { call.answer(catalogue.detail(call.param(0))); });
    routes.add("GET", "/api/detail/:id/seasons", Needs::Nothing,
               [&catalogue](Call &call) { call.answer(catalogue.seasons(call.param(0))); });
    routes.add("GET", "/api/detail/:id/episodes", Needs::Nothing,
               [&catalogue](Call &call) { call.answer(catalogue.episodes(call.param(0))); });
}

} // namespace zentu::devserver
