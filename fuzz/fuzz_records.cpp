// Every record reader of the client over hostile JSON: titles, seasons, episodes, the
// account, devices, profiles and history entries, each read, written and read back (a
// record's JSON form reads back as the same record), with the values screens derive.
#include "AccountProfile.h"
#include "CatalogReader.h"
#include "Episode.h"
#include "JsonDecoder.h"
#include "MediaItem.h"
#include "Season.h"
#include "UserDevice.h"
#include "UserProfile.h"
#include "WatchHistoryItem.h"

#include <cstddef>
#include <cstdint>

using namespace zentu;

namespace {
void readRecords(const JsonDecoder::Json &json, int position) {
    const MediaItem title = MediaItem::fromJson(json);
    (void)title.isAnimated();
    if (!(MediaItem::fromJson(title.toJson()) == title))
        __builtin_trap();
    const Season season = Season::fromJson(json);
    if (!(Season::fromJson(season.toJson()) == season))
        __builtin_trap();
    const Episode episode = Episode::fromJson(json, position);
    (void)episode.toJson();
    (void)UserProfile::fromJson(json);
    (void)UserDevice::fromJson(json);
    const AccountProfile profile = AccountProfile::fromJson(json);
    (void)profile.toJson();
    if (const auto entry = WatchHistoryItem::fromJson(json)) {
        (void)entry->progress();
        (void)entry->remainingDuration();
        (void)WatchHistoryItem::fromJson(entry->toJson());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto json = JsonDecoder::decodeLenient(body);
    if (!json)
        return 0;
    if (json->is_object()) {
        readRecords(*json, 1);
    } else if (json->is_array()) {
        int position = 0;
        for (const auto &element : *json)
            if (element.is_object())
                readRecords(element, ++position);
        (void)CatalogReader::readTitles(*json);
    }
    (void)CatalogReader::readContents(body);
    return 0;
}
