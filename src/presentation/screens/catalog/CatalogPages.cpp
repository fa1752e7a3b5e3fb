/*
 * Filters and deduplicates each arriving page, then rebuilds the titles from all entries so far.
 */
#include "CatalogPages.h"

#include "CatalogGrouping.h"

namespace zentu {

bool CatalogPages::addPage(const QList<MediaItem> &entries, bool kids) {
    qsizetype kept = 0;
    qsizetype added = 0;
    for (const MediaItem &entry : entries) {
        if (kids && !entry.isAnimated())
            continue;
        // Counted before the duplicate check: 24 kept entries with 3 repeats add 21, yet another
        // page is still expected.
        ++kept;
        if (!entry.id.isEmpty()) {
            if (m_ids.contains(entry.id))
                continue;
            m_ids.insert(entry.id);
        }
        m_entries.append(entry);
        ++added;
    }
    m_lastPageNew = added;
    if (added > 0)
        m_titles =
            m_groupShows ? CatalogGrouping::groupSeriesAndAnime(m_entries) : QList(m_entries);
    return kept >= kPageSize;
}

} // namespace zentu
