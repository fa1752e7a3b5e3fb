/*
 * Expands the compact demo seeds into catalogue entries. build() feeds the seeds in order to
 * addSeed(), which makes one entry for a film or one for each season, plus a listed show entry
 * when seasons are embedded; parts() makes the link addresses and push() stores the entry. The
 * seed's index chooses the link kind, an entry's position its image extensions, and a running
 * counter the message numbers, so inserting or reordering seeds changes the output for later ones.
 */
#include "CatalogueBuilder.h"

#include "DemoCatalogueData.h"
#include "MediaLibrary.h"
#include "MediaLinks.h"
#include "TextFolding.h"

namespace zentu::devserver {

namespace {
using Layout = DemoSeed::Layout;

std::vector<std::string> splitGenres(const char *text) {
    std::vector<std::string> genres;
    std::string current;
    // Spaces around commas are kept, so "Drama, Crimen" would give a genre with a leading space. A
    // trailing comma adds no empty genre, but two in a row do.
    for (const char *c = text; *c; ++c) {
        if (*c == ',') {
            genres.push_back(current);
            current.clear();
        } else {
            current.push_back(*c);
        }
    }
    if (!current.empty())
        genres.push_back(current);
    return genres;
}

std::string typePrefix(const std::string &type) {
    return type == "movie" ? "pel-" : type == "series" ? "ser-" : "ani-";
}

} // namespace

void CatalogueBuilder::addSeed(size_t seedIndex, const DemoSeed &seed) {
    CatalogueEntry base;
    base.seed = seedIndex;
    base.title = seed.title;
    base.rating = seed.rating;
    base.synopsis = seed.synopsis;
    base.type = seed.type;
    base.genres = splitGenres(seed.genres);
    base.details = seed.details;
    base.animated = base.type == "anime";
    for (const auto &genre : base.genres) {
        base.animated = base.animated || genre == "Animación";
        base.foldedGenres.push_back(TextFolding::fold(genre));
    }
    base.foldedTitle = TextFolding::fold(base.title);
    const std::string slug = typePrefix(base.type) + TextFolding::slug(seed.title);
    // Link kinds rotate by seed so every kind appears among films, series and anime.
    const int kind = int(seedIndex % 3);

    if (seed.layout == Layout::Film) {
        CatalogueEntry film = base;
        film.id = slug;
        film.year = std::to_string(seed.year);
        film.partes = parts(film.id, seed.count, kind, 720, &film.partClips);
        static constexpr std::pair<const char *, int> kQualities[] = {
            {"1080p", 1080}, {"720p", 720}, {"480p", 480}};
        // `qualities` takes the first rows of the table, so it may be at most 3; 2 gives 1080p and
        // 720p. No clips are collected here, since `partClips` must keep one clip for each part.
        for (int q = 0; q < seed.qualities; ++q)
            film.calidades.emplace_back(kQualities[q].first, parts(film.id, seed.count, kind,
                                                                   kQualities[q].second, nullptr));
        push(std::move(film));
        return;
    }

    std::vector<size_t> members;
    // With a start year of 2015, season 3 gets 2015 + 2 * 2 = 2019.
    for (int s = 1; s <= seed.seasons; ++s) {
        CatalogueEntry season = base;
        season.id = seed.layout == Layout::SingleSeason ? slug : slug + "-t" + std::to_string(s);
        // Seasons of a show delivered per entry come out a year or two apart.
        season.year = std::to_string(seed.year + (s - 1) * 2);
        // (Appending rather than "literal" + std::string avoids a false -Wrestrict of GCC 12.)
        season.temporada = std::string("T").append(std::to_string(s));
        season.seasonTitle = std::string("Temporada ").append(std::to_string(s));
        season.listed = seed.layout != Layout::EmbeddedSeasons;
        season.partes = parts(season.id, seed.count, kind, 720, &season.partClips);
        members.push_back(push(std::move(season)));
    }
    // Done once all members are stored, so each season gets the complete list. These are
    // positions, not pointers, because later pushes can move the entries in memory.
    for (const size_t member : members)
        m_entries[member].siblings = members;
    // This layout needs at least one season, because front() is taken of `members`.
    if (seed.layout == Layout::EmbeddedSeasons) {
        // The listed show is its first season's content plus the season list.
        CatalogueEntry show = m_entries[members.front()];
        show.id = slug;
        show.year = std::to_string(seed.year);
        show.listed = true;
        show.seasonEntries = members;
        show.siblings.clear();
        push(std::move(show));
    }
}

size_t CatalogueBuilder::push(CatalogueEntry entry) {
    const int index = int(m_entries.size());
    static constexpr const char *kPosterExts[] = {"jpg", "jpg", "webp", "png"};
    static constexpr const char *kBannerExts[] = {"jpg", "webp", "jpg"};
    // Position 6 gives 6 % 4 = 2, "webp", for the poster and 6 % 3 = 0, "jpg", for the banner.
    entry.posterExt = kPosterExts[index % 4];
    entry.bannerExt = kBannerExts[index % 3];
    m_entries.push_back(std::move(entry));
    return m_entries.size() - 1;
}

std::vector<std::string> CatalogueBuilder::parts(const std::string &id, int count, int kind,
                                                 int height, std::vector<std::string> *clips) {
    std::vector<std::string> addresses;
    size_t hash = 0;
    // Only the id feeds the hash, so each quality of a film starts at the same clip; overflow just
    // wraps. A remainder of 2 gives clip numbers 3, 1, 2 and so on.
    for (const char c : id)
        hash = hash * 31 + static_cast<unsigned char>(c);
    for (int p = 0; p < count; ++p) {
        const std::string clip = MediaLibrary::keyFor(int((hash + size_t(p)) % 3) + 1, height);
        if (clips)
            clips->push_back(clip);
        switch (kind) {
        case 0:
            addresses.push_back(MediaLinks::streamAddress(clip, id, p + 1));
            break;
        case 1:
            // The counter advances for each address, so two links of one build do not share a
            // message number.
            addresses.push_back(m_links.telegramAddress(m_nextMessage++, clip));
            break;
        default:
            addresses.push_back(m_links.downloadAddress(clip, id, p + 1));
            break;
        }
    }
    return addresses;
}

std::vector<CatalogueEntry> CatalogueBuilder::build(MediaLinks &links) {
    CatalogueBuilder builder(links);
    const auto seeds = DemoCatalogueData::seeds();
    for (size_t i = 0; i < seeds.size(); ++i)
        builder.addSeed(i, seeds[i]);
    // A plain return of a member would copy the vector; the move hands it over, as the builder
    // ends here.
    return std::move(builder.m_entries);
}

} // namespace zentu::devserver
