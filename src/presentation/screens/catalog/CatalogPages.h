#pragma once

#include "MediaItem.h"

#include <QList>
#include <QSet>
#include <QString>

namespace zentu {

// The pages of one listing (one type, genre and kids flag) as they arrive, and the titles
// they make.
//
// The service pages its entries, and lists each season of some shows as an entry of its
// own: a full page of 24 entries can hold fewer than 24 shows, and a show can begin on one
// page and go on at the top of the next. So whether another page is expected is decided
// on the entries the service sent (those the kids filter keeps), never on the titles left
// after merging; and the titles are merged over every entry received so far, so a show
// that goes on in the next page gains its seasons in the card already shown rather than
// appearing twice.
class CatalogPages {
public:
    static constexpr int kPageSize = 24;

    // groupShows: series and anime, whose seasons are merged into one title per show.
    explicit CatalogPages(bool groupShows = false)
        : m_groupShows(groupShows) {}

    // Takes one page as the service sent it; with kids only animated titles are kept.
    // Answers whether another page is expected: the kept entries fill a page.
    bool addPage(const QList<MediaItem> &entries, bool kids);

    // Every title so far, in the order of their first entries.
    [[nodiscard]] const QList<MediaItem> &titles() const { return m_titles; }
    [[nodiscard]] qsizetype entryCount() const { return m_entries.size(); }
    // Entries of the last page not received before: none when the service sent only
    // entries already shown (its list moved, or it repeats itself).
    [[nodiscard]] qsizetype lastPageNewEntries() const { return m_lastPageNew; }

private:
    bool m_groupShows = false;
    QList<MediaItem> m_entries;
    // Identifiers already received: an entry the service lists again on a later page (its
    // list moved while the viewer paged) is the same entry, not another season.
    QSet<QString> m_ids;
    QList<MediaItem> m_titles;
    qsizetype m_lastPageNew = 0;
};

} // namespace zentu
