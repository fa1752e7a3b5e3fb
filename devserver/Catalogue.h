#pragma once

#include "CatalogueEntry.h"
#include "JsonAnswer.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zentu::devserver {

class MediaLibrary;
class MediaLinks;

// The demo catalogue and its queries, in the JSON shapes the client reads. Built once at
// start and never changed, so requests on any thread read it without locking.
class Catalogue {
public:
    struct PartRef {
        const CatalogueEntry *entry = nullptr;
        int part = 0; // 0-based
    };

    Catalogue(MediaLinks &links, const MediaLibrary &media);

    static const std::vector<std::string> &genres();

    size_t listedCount() const;
    const CatalogueEntry *find(const std::string &id) const;
    std::optional<PartRef> findAddress(const std::string &rawAddress) const;

    JsonAnswer contents(const std::string &type, const std::string &genre, bool kids, int limit,
                        int page) const;
    JsonAnswer search(const std::string &query, const std::string &type, bool kids, int limit,
                      int page) const;
    nlohmann::ordered_json topTen(bool kids) const;
    nlohmann::ordered_json hero(bool kids) const;
    JsonAnswer detail(const std::string &id) const;
    JsonAnswer seasons(const std::string &id) const;
    JsonAnswer episodes(const std::string &id) const;

    static std::string thumbnailAddress(const std::string &rawAddress);

private:
    nlohmann::ordered_json itemJson(const CatalogueEntry &entry) const;
    nlohmann::ordered_json seasonJson(const CatalogueEntry &season, bool current) const;
    nlohmann::ordered_json pickList(std::span<const char *const> titles, bool kids,
                                    size_t size) const;

    std::vector<CatalogueEntry> m_entries;
    std::vector<std::string> m_itemText; // itemJson of each entry, serialised once
    std::map<std::string, size_t> m_byId;
    std::map<std::string, PartRef> m_byAddress;
    const MediaLibrary &m_media;
};

} // namespace zentu::devserver
