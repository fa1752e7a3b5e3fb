#pragma once

#include "MediaItem.h"

#include <QByteArray>
#include <QList>

#include <nlohmann/json.hpp>

#include <optional>

namespace zentu {

// Reads the title lists of catalogue answers. Absent means the answer is unusable (a
// body that does not decode, an element that is not an object), which callers turn into
// their failure result; there are no partial lists.
class CatalogReader {
public:
    using Json = nlohmann::ordered_json;

    CatalogReader() = delete;

    // Every element read with MediaItem::fromJson, image addresses made absolute.
    static std::optional<QList<MediaItem>> readTitles(const Json &list);

    // A "/api/contents" body: an object whose "items" holds the list (missing: empty), or
    // the list itself; any other JSON value reads as an empty list.
    static std::optional<QList<MediaItem>> readContents(const QByteArray &body);
    static std::optional<QList<MediaItem>> readContents(const Json &body);

    static MediaItem withResolvedImages(MediaItem item);
};

} // namespace zentu
