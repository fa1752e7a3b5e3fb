#pragma once

namespace zentu::devserver {

// One show or film of the demo catalogue as written by hand; Catalogue expands it into the
// entries the service lists (a show may become one entry per season).
struct DemoSeed {
    enum class Layout {
        Film,           // one entry with its parts
        SingleSeason,   // one entry, one season
        EntryPerSeason, // one listed entry per season, same title, later years
        EmbeddedSeasons // one listed entry carrying a "seasons" list
    };

    const char *title;
    const char *type; // "movie", "series" or "anime"
    int year;
    const char *rating;
    const char *genres; // comma-separated, from the client's 16 built-in genres
    const char *synopsis;
    Layout layout;
    int seasons;   // shows: number of seasons
    int count;     // films: parts; shows: episodes per season
    int qualities; // films: 0, 2 or 3 entries in "calidades"
    bool details;  // /episodes answers with captions, durations and thumbnails
};

} // namespace zentu::devserver
