#pragma once

#include "CatalogueEntry.h"
#include "DemoSeed.h"

#include <vector>

namespace zentu::devserver {

class MediaLinks;

// Expands the hand-written seeds into the listed entries: ids, season entries, part addresses
// of all three kinds, quality variants, artwork formats. Deterministic: the same seeds give the
// same catalogue on every start, so stored history and watchlists stay valid.
class CatalogueBuilder {
public:
    static std::vector<CatalogueEntry> build(MediaLinks &links);

private:
    explicit CatalogueBuilder(MediaLinks &links)
        : m_links(links) {}

    void addSeed(size_t seedIndex, const DemoSeed &seed);
    size_t push(CatalogueEntry entry);
    std::vector<std::string> parts(const std::string &id, int count, int kind, int height,
                                   std::vector<std::string> *clips);

    MediaLinks &m_links;
    std::vector<CatalogueEntry> m_entries;
    int m_nextMessage = 1001;
};

} // namespace zentu::devserver
