/*
 * Answers the catalogue queries from a list of entries that the constructor builds, serialises and
 * indexes once. Lists and searches join the stored text of matching entries into a page, while
 * detail, season, episode and pick-list answers build their JSON on demand from the same entries.
 * Seasons refer to entries by position and address lookups by pointer, so the entry list has to
 * keep its order and its place in memory after construction. A lookup by id also reaches unlisted
 * seasons, which the lists and searches leave out.
 */
#include "Catalogue.h"

#include "CatalogueBuilder.h"
#include "Crypto.h"
#include "DemoCatalogueData.h"
#include "MediaLibrary.h"
#include "TextFolding.h"

#include <algorithm>
#include <charconv>

namespace zentu::devserver {

namespace {
using Json = nlohmann::ordered_json;

constexpr const char *kEpisodeNames[] = {
    "El comienzo",        "Señales",        "La tormenta",    "Cambio de rumbo",
    "Lo que no se dice",  "Puntos de fuga", "La otra orilla", "Viejas cuentas",
    "Bajo la superficie", "El regreso",     "Nadie mira",     "Última llamada"};

// {"items": [...], "page": 1, "limit": 30, "total": 42, "has_more": true}, written directly
// from the items' stored text.
std::string page(const std::string &items, size_t total, int limit, int pageNumber,
                 const char *key) {
    // `items` must already be comma-separated JSON, as it is pasted in unescaped. With limit 30
    // and total 42, page 1 has more because 30 < 42, and page 2 does not because 60 is past the
    // total.
    return std::string("{\"") + key + "\":[" + items + "],\"page\":" + std::to_string(pageNumber) +
           ",\"limit\":" + std::to_string(limit) + ",\"total\":" + std::to_string(total) +
           ",\"has_more\":" + (size_t(limit) * size_t(pageNumber) < total ? "true" : "false") + "}";
}
} // namespace

Catalogue::Catalogue(MediaLinks &links, const MediaLibrary &media)
    : m_entries(CatalogueBuilder::build(links))
    , m_media(media) {
    // Runs on the finished list because itemJson() looks up other entries by position and PartRef
    // keeps pointers into it. emplace() keeps the first entry for a repeated address: a show with
    // embedded seasons shares its parts with its first season, which stands earlier, so those
    // addresses resolve to the season.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const CatalogueEntry &entry = m_entries[i];
        m_itemText.push_back(itemJson(entry).dump());
        m_byId.emplace(entry.id, i);
        for (size_t p = 0; p < entry.partes.size(); ++p)
            m_byAddress.emplace(entry.partes[p], PartRef{&entry, int(p)});
        for (const auto &[quality, parts] : entry.calidades)
            for (size_t p = 0; p < parts.size(); ++p)
                m_byAddress.emplace(parts[p], PartRef{&entry, int(p)});
    }
}

const std::vector<std::string> &Catalogue::genres() {
    static const std::vector<std::string> kGenres = {
        "Acción",     "Animación", "Aventura", "Ciencia ficción", "Comedia",  "Crimen",
        "Documental", "Drama",     "Familia",  "Fantasía",        "Historia", "Misterio",
        "Música",     "Romance",   "Suspense", "Terror"};
    return kGenres;
}

size_t Catalogue::listedCount() const {
    return size_t(std::count_if(m_entries.begin(), m_entries.end(),
                                [](const CatalogueEntry &e) { return e.listed; }));
}

const CatalogueEntry *Catalogue::find(const std::string &id) const {
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : &m_entries[it->second];
}

std::optional<Catalogue::PartRef> Catalogue::findAddress(const std::string &rawAddress) const {
    const auto it = m_byAddress.find(rawAddress);
    if (it == m_byAddress.end())
        return std::nullopt;
    return it->second;
}

std::string Catalogue::thumbnailAddress(const std::string &rawAddress) {
    // Base64url keeps a "?" or "&" inside the address from being read as part of this query
    // string.
    return "/thumb?url=" + Crypto::base64UrlEncode(rawAddress, true);
}

Json Catalogue::itemJson(const CatalogueEntry &entry) const {
    Json item = {{"_id", entry.id},
                 {"title", entry.title},
                 {"year", entry.year},
                 {"rating", entry.rating},
                 {"synopsis", entry.synopsis},
                 {"genres", entry.genres},
                 {"type", entry.type},
                 {"image_url", "/img/poster/" + entry.id + "." + entry.posterExt},
                 {"banner_url", "/img/banner/" + entry.id + "." + entry.bannerExt},
                 {"episodesTotal", entry.partes.size()},
                 {"partes", entry.partes}};
    if (!entry.temporada.empty())
        item["temporada"] = entry.temporada;
    // Only a show with embedded seasons has this list, and its season entries have none
    // themselves. The first is marked current because the show's own `partes` are that season's.
    if (!entry.seasonEntries.empty()) {
        item["seasonsTotal"] = entry.seasonEntries.size();
        Json seasons = Json::array();
        for (size_t i = 0; i < entry.seasonEntries.size(); ++i)
            seasons.push_back(seasonJson(m_entries[entry.seasonEntries[i]], i == 0));
        item["seasons"] = seasons;
    }
    if (!entry.calidades.empty()) {
        Json qualities = Json::object();
        for (const auto &[name, parts] : entry.calidades)
            qualities[name] = {{"partes", parts}};
        item["calidades"] = qualities;
    }
    return item;
}

Json Catalogue::seasonJson(const CatalogueEntry &season, bool current) const {
    return {{"id", season.id},
            {"season", season.temporada},
            {"title", season.seasonTitle},
            {"episodesTotal", season.partes.size()},
            {"partes", season.partes},
            {"is_current", current}};
}

JsonAnswer Catalogue::contents(const std::string &type, const std::string &genre, bool kids,
                               int limit, int pageNumber) const {
    const std::string foldedGenre = TextFolding::fold(genre);
    std::string items;
    size_t total = 0;
    // Pages count from 1; a page of 0 would wrap around in size_t. Page 2 with limit 30 gives
    // first = 30, so matches 30 to 59, counted from 0, are kept.
    const size_t first = size_t(limit) * size_t(pageNumber - 1);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const CatalogueEntry &entry = m_entries[i];
        if (!entry.listed || entry.type != type || (kids && !entry.animated))
            continue;
        // The genre has to match a whole folded name, unlike search(), which accepts a part of
        // one; an empty genre filters nothing.
        if (!foldedGenre.empty() && std::find(entry.foldedGenres.begin(), entry.foldedGenres.end(),
                                              foldedGenre) == entry.foldedGenres.end())
            continue;
        if (total >= first && total < first + size_t(limit))
            items += (items.empty() ? "" : ",") + m_itemText[i];
        // Counted for matches outside the window too, so the loop runs to the end and `total`
        // covers all pages.
        ++total;
    }
    return {200, {}, page(items, total, limit, pageNumber, "items")};
}

JsonAnswer Catalogue::search(const std::string &query, const std::string &type, bool kids,
                             int limit, int pageNumber) const {
    std::string folded = TextFolding::fold(query);
    // For blank text find_first_not_of() gives npos and this clears the string; the next line then
    // gets npos + 1, which is 0, and has nothing left to erase. "  ana " becomes "ana " and then
    // "ana".
    folded.erase(0, folded.find_first_not_of(' '));
    folded.erase(folded.find_last_not_of(' ') + 1);
    std::string results;
    size_t total = 0;
    const size_t first = size_t(limit) * size_t(pageNumber - 1);
    // A blank query skips the loop and gives an empty page; otherwise the empty string would be
    // found in each title.
    for (size_t i = 0; i < m_entries.size() && !folded.empty(); ++i) {
        const CatalogueEntry &entry = m_entries[i];
        if (!entry.listed || (!type.empty() && entry.type != type) || (kids && !entry.animated))
            continue;
        bool match = entry.foldedTitle.find(folded) != std::string::npos;
        for (const auto &genre : entry.foldedGenres)
            match = match || genre.find(folded) != std::string::npos;
        if (!match)
            continue;
        if (total >= first && total < first + size_t(limit))
            results += (results.empty() ? "" : ",") + m_itemText[i];
        ++total;
    }
    return {200, {}, page(results, total, limit, pageNumber, "results")};
}

Json Catalogue::pickList(std::span<const char *const> titles, bool kids, size_t size) const {
    std::vector<const CatalogueEntry *> picked;
    // Both passes go through this check, so the size limit, the filters and the ban on duplicates
    // hold for the fill-up titles as well.
    auto take = [&](const CatalogueEntry &entry) {
        if (picked.size() < size && entry.listed && (!kids || entry.animated) &&
            std::find(picked.begin(), picked.end(), &entry) == picked.end())
            picked.push_back(&entry);
    };
    for (const char *title : titles)
        for (const CatalogueEntry &entry : m_entries)
            if (entry.title == title) {
                take(entry);
                break;
            }
    // A kids profile still gets a full row: the best-rated animated titles fill it up.
    if (kids && picked.size() < size) {
        std::vector<const CatalogueEntry *> rest;
        for (const CatalogueEntry &entry : m_entries)
            if (entry.listed && entry.animated)
                rest.push_back(&entry);
        // from_chars: the C locale's decimal point whatever the process locale is.
        auto rating = [](const CatalogueEntry *entry) {
            // Stays 0 when the text is not a number, which puts such an entry behind any positive
            // rating.
            double value = 0;
            std::from_chars(entry->rating.data(), entry->rating.data() + entry->rating.size(),
                            value);
            return value;
        };
        // Stable, so equal ratings keep catalogue order.
        std::stable_sort(rest.begin(), rest.end(),
                         [&](const auto *a, const auto *b) { return rating(a) > rating(b); });
        for (const auto *entry : rest)
            take(*entry);
    }
    Json list = Json::array();
    for (const auto *entry : picked)
        list.push_back(itemJson(*entry));
    return list;
}

Json Catalogue::topTen(bool kids) const {
    return pickList(DemoCatalogueData::topTen(), kids, 10);
}

Json Catalogue::hero(bool kids) const {
    return pickList(DemoCatalogueData::hero(), kids, 5);
}

JsonAnswer Catalogue::detail(const std::string &id) const {
    const CatalogueEntry *entry = find(id);
    if (!entry)
        return JsonAnswer::error(404, "Título no encontrado");
    return {200, itemJson(*entry)};
}

JsonAnswer Catalogue::seasons(const std::string &id) const {
    const CatalogueEntry *entry = find(id);
    if (!entry)
        return JsonAnswer::error(404, "Título no encontrado");
    Json list = Json::array();
    // A show with embedded seasons lists those and marks the first as current. A season entry
    // lists its siblings, itself included, and is recognised by address, which works because
    // find() returns a pointer into the same vector. A film has neither and gets an empty list.
    if (!entry->seasonEntries.empty()) {
        for (size_t i = 0; i < entry->seasonEntries.size(); ++i)
            list.push_back(seasonJson(m_entries[entry->seasonEntries[i]], i == 0));
    } else {
        for (const size_t sibling : entry->siblings)
            list.push_back(seasonJson(m_entries[sibling], &m_entries[sibling] == entry));
    }
    return {200, {{"seasons", list}}};
}

JsonAnswer Catalogue::episodes(const std::string &id) const {
    const CatalogueEntry *entry = find(id);
    if (!entry)
        return JsonAnswer::error(404, "Título no encontrado");
    Json list = Json::array();
    // Without details the answer is still 200, with an empty list.
    if (entry->details) {
        const bool film = entry->type == "movie";
        for (size_t p = 0; p < entry->partes.size(); ++p) {
            const std::string number = std::to_string(p + 1);
            // `partClips` runs parallel to `partes`: the builder appends one clip for each
            // address.
            const int seconds = m_media.durationSeconds(entry->partClips[p]);
            // The seed shifts the starting name between titles: seed 10 and p = 3 give 13 % 12 =
            // 1, "Señales".
            const char *name = kEpisodeNames[(entry->seed + p) % std::size(kEpisodeNames)];
            // A clip of 125 seconds becomes "2:05": 125 / 60 is 2, and the remainder 5 is below
            // 10, so it gets a leading zero.
            list.push_back(
                {{"index", p + 1},
                 {"title", (film ? "Parte " : "Episodio ") + number},
                 {"caption", film ? std::string(name) : number + ". " + name},
                 {"duration", std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                                  std::to_string(seconds % 60)},
                 {"thumbnail", thumbnailAddress(entry->partes[p])},
                 {"raw_url", entry->partes[p]}});
        }
    }
    return {200, {{"episodes", list}}};
}

} // namespace zentu::devserver
