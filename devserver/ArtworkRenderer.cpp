/*
 * Turns a request for a picture into encoded image bytes, reading them from a cache directory when
 * the file is there and drawing them otherwise. image() checks the extension, derives a file name
 * with cacheName(), and on a miss passes the strings from textFor() to ArtworkPainter, encodes the
 * result in memory and stores it for next time. The mutex covers everything from the cache lookup
 * to the final rename. Fonts are registered separately by loadFonts(), which must run before the
 * first drawing that relies on them.
 */
#include "ArtworkRenderer.h"

#include "ArtworkPainter.h"
#include "CatalogueEntry.h"

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zentu::devserver {

namespace {
// Bump when the drawing changes, so old cached files are not served any more.
constexpr const char *kStyleVersion = "v2";

QString typeLabel(const std::string &type) {
    if (type == "series")
        return QStringLiteral("Serie");
    if (type == "anime")
        return QStringLiteral("Anime");
    return QStringLiteral("Película");
}

// Without an entry, the label is both seed and title, and kicker and footer stay empty. With one,
// the text describes the title, and thumbnails then rearrange it: the title moves up to the kicker
// and the episode caption takes its place.
ArtworkPainter::Text textFor(ArtworkRenderer::Kind kind, const CatalogueEntry *entry, int part,
                             const std::string &label) {
    ArtworkPainter::Text text;
    if (!entry) {
        text.seedText = QString::fromStdString(label);
        text.title = QString::fromStdString(label);
        return text;
    }
    text.seedText = QString::fromStdString(entry->title);
    text.title = QString::fromStdString(entry->title);
    QStringList genres;
    for (const auto &genre : entry->genres)
        genres << QString::fromStdString(genre);
    text.kicker = genres.mid(0, 2).join(QStringLiteral(" · "));
    text.footer =
        QString::fromStdString(entry->year) + QStringLiteral("  ·  ") + typeLabel(entry->type);
    if (!entry->temporada.empty())
        text.footer += QStringLiteral("  ·  ") + QString::fromStdString(entry->seasonTitle);
    if (kind == ArtworkRenderer::Kind::Thumbnail) {
        // The part number joins the seed so that episodes of one title get different seeds. `part`
        // counts from 0 while the fallback caption shows part + 1, so part 0 reads "Episodio 1".
        text.seedText += QString::number(part);
        text.kicker = text.title;
        text.title = label.empty() ? (entry->type == "movie" ? QStringLiteral("Parte ")
                                                             : QStringLiteral("Episodio ")) +
                                         QString::number(part + 1)
                                   : QString::fromStdString(label);
        text.footer.clear();
    }
    return text;
}

std::string cacheName(ArtworkRenderer::Kind kind, const CatalogueEntry *entry, int part,
                      const std::string &label, const std::string &extension) {
    static constexpr const char *kKinds[] = {"poster", "banner", "thumb", "avatar"};
    // `kKinds` is indexed by the enum's value, so its order has to follow Kind. A png poster for
    // the id "pel-x" and part 2 is named "poster-v2-pel-x-2.png".
    std::string name = std::string(kKinds[int(kind)]) + "-" + kStyleVersion + "-";
    // Entry ids are slugs; other names are hashed so they can never form a path.
    name += entry ? entry->id + "-" + std::to_string(part)
                  : std::to_string(std::hash<std::string>{}(label));
    return name + "." + extension;
}
} // namespace

ArtworkRenderer::ArtworkRenderer(std::string cacheDir)
    : m_cacheDir(std::move(cacheDir)) {
    std::filesystem::create_directories(m_cacheDir);
}

void ArtworkRenderer::loadFonts(const std::string &fontDir) {
    const QDir dir(QString::fromStdString(fontDir));
    for (const QString &file : dir.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")}))
        QFontDatabase::addApplicationFont(dir.filePath(file));
}

std::string ArtworkRenderer::mimeType(const std::string &extension) {
    if (extension == "jpg" || extension == "jpeg")
        return "image/jpeg";
    if (extension == "png")
        return "image/png";
    if (extension == "webp")
        return "image/webp";
    return {};
}

std::optional<std::string> ArtworkRenderer::image(Kind kind, const CatalogueEntry *entry, int part,
                                                  const std::string &label,
                                                  const std::string &extension) {
    // Checked first because the extension becomes part of the file name below; past this point it
    // is one of four known strings.
    if (mimeType(extension).empty())
        return std::nullopt;
    const std::string path = m_cacheDir + "/" + cacheName(kind, entry, part, label, extension);
    // One drawing at a time: Qt's font machinery is not meant for many painting threads, and
    // two requests for the same new image should not both draw it.
    std::lock_guard lock(m_mutex);
    if (std::ifstream cached{path, std::ios::binary}) {
        std::ostringstream bytes;
        bytes << cached.rdbuf();
        return bytes.str();
    }
    const ArtworkPainter::Text text = textFor(kind, entry, part, label);
    QImage picture;
    switch (kind) {
    case Kind::Poster:
        picture = ArtworkPainter::poster(text);
        break;
    case Kind::Banner:
        picture = ArtworkPainter::banner(text);
        break;
    case Kind::Thumbnail:
        picture = ArtworkPainter::thumbnail(text);
        break;
    case Kind::Avatar:
        picture = ArtworkPainter::avatar(text);
        break;
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // "jpg" and "jpeg" both end up as JPEG, though each spelling has its own cache file.
    const char *format = extension == "png" ? "PNG" : extension == "webp" ? "WEBP" : "JPEG";
    if (!picture.save(&buffer, format, 88))
        return std::nullopt;
    std::string bytes(encoded.constData(), size_t(encoded.size()));
    // Written under another name and renamed once closed, so an interrupted write leaves a
    // ".partial" file that no lookup opens. If the rename fails, the caller still gets the bytes
    // and the next request draws again.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::error_code ignored;
    std::filesystem::rename(partial, path, ignored);
    return bytes;
}

} // namespace zentu::devserver
