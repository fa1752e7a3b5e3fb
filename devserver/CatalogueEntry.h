#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zentu::devserver {

// One entry of the catalogue as the service lists it: a film, a whole show, or one season of a
// show that is delivered as one entry per season.
struct CatalogueEntry {
    std::string id;
    std::string title;
    std::string year;
    std::string rating;
    std::string synopsis;
    std::string type; // "movie", "series", "anime"
    std::vector<std::string> genres;
    std::string temporada;   // "T2" for seasons; empty for films
    std::string seasonTitle; // "Temporada 2"
    std::vector<std::string> partes;
    std::vector<std::string> partClips; // clip key of each part, same order
    std::vector<std::pair<std::string, std::vector<std::string>>> calidades;
    std::vector<size_t> seasonEntries; // embedded seasons (hidden entries), in order
    std::vector<size_t> siblings;      // every entry of the same show, by season, self included
    size_t seed = 0;                   // index of the hand-written seed
    bool listed = true;                // false for embedded seasons
    bool details = false;
    bool animated = false;
    std::string posterExt;
    std::string bannerExt;
    std::string foldedTitle;
    std::vector<std::string> foldedGenres;
};

} // namespace zentu::devserver
