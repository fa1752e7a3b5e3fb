#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace zentu::devserver {

struct CatalogueEntry;

// Draws the demo's artwork: posters (2:3), banners (16:9), episode thumbnails and account
// photos, from the title's own text with gradients and typography. Deterministic per title, so
// a cached file and a fresh render look the same. Rendered files are kept in `cacheDir`.
class ArtworkRenderer {
public:
    enum class Kind { Poster, Banner, Thumbnail, Avatar };

    explicit ArtworkRenderer(std::string cacheDir);

    // Loads the Inter font files; call once on the main thread after the Qt application exists.
    static void loadFonts(const std::string &fontDir);
    // "jpg", "jpeg", "png" or "webp" -> MIME type; empty for anything else.
    static std::string mimeType(const std::string &extension);

    // Encoded image bytes, from the cache or freshly drawn; nullopt for an unknown extension.
    // `label` is the episode caption for thumbnails, the name for avatars.
    std::optional<std::string> image(Kind kind, const CatalogueEntry *entry, int part,
                                     const std::string &label, const std::string &extension);

private:
    std::string m_cacheDir;
    std::mutex m_mutex;
};

} // namespace zentu::devserver
