/*
 * Turns a catalogue body into MediaItems: the bytes are decoded, the list is located, and
 * readTitles converts its elements in order. An empty optional from a step is passed up as it is,
 * so callers can tell a failure from a catalogue without titles.
 */
#include "CatalogReader.h"

#include "ApiConstants.h"
#include "JsonDecoder.h"

namespace zentu {

MediaItem CatalogReader::withResolvedImages(MediaItem item) {
    item.imageUrl = ApiConstants::resolveImageUrl(item.imageUrl);
    item.bannerUrl = ApiConstants::resolveImageUrl(item.bannerUrl);
    return item;
}

std::optional<QList<MediaItem>> CatalogReader::readTitles(const Json &list) {
    if (!list.is_array())
        return std::nullopt;
    QList<MediaItem> items;
    items.reserve(static_cast<qsizetype>(list.size()));
    for (const Json &element : list) {
        if (!element.is_object())
            return std::nullopt;
        items.append(withResolvedImages(MediaItem::fromJson(element)));
    }
    return items;
}

std::optional<QList<MediaItem>> CatalogReader::readContents(const QByteArray &body) {
    const auto decoded = JsonDecoder::decode(body);
    if (!decoded)
        return std::nullopt;
    return readContents(*decoded);
}

std::optional<QList<MediaItem>> CatalogReader::readContents(const Json &body) {
    if (body.is_array())
        return readTitles(body);
    if (!body.is_object())
        return QList<MediaItem>();
    const auto items = body.find("items");
    if (items == body.end())
        return QList<MediaItem>();
    // An "items" that is present but not an array, null included, is a failure here, unlike a
    // missing one.
    return readTitles(*items);
}

} // namespace zentu
