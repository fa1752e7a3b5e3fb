// The page rules of the category catalogue: when another page is expected, and how the
// seasons of a show that runs over two pages end up in one card.
#include "CatalogPages.h"

#include <QTest>

using namespace zentu;
using namespace Qt::StringLiterals;

namespace {

MediaItem entry(const QString &id, const QString &title, const QString &type,
                const QString &genre = u"Drama"_s) {
    MediaItem item;
    item.id = id;
    item.title = title;
    item.type = type;
    item.genres = {genre};
    return item;
}

QList<MediaItem> movies(int count, const QString &prefix = u"m"_s) {
    QList<MediaItem> page;
    for (int i = 0; i < count; ++i)
        page.append(entry(prefix + QString::number(i), u"Película %1"_s.arg(i), u"movie"_s));
    return page;
}

QStringList idsOf(const QList<MediaItem> &items) {
    QStringList ids;
    for (const MediaItem &item : items)
        ids.append(item.id);
    return ids;
}

} // namespace

class TestCatalogPages : public QObject {
    Q_OBJECT

private slots:
    void morePagesFollowTheEntriesKept_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("liveAction");
        QTest::addColumn<bool>("kids");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<int>("titles");
        QTest::newRow("a full page") << 24 << 0 << false << true << 24;
        QTest::newRow("23 entries end paging") << 23 << 0 << false << false << 23;
        QTest::newRow("an empty page") << 0 << 0 << false << false << 0;
        // The kids filter counts: one live-action title among 24 leaves 23, the end.
        QTest::newRow("kids, one not animated") << 24 << 1 << true << false << 23;
        QTest::newRow("kids, all animated") << 24 << 0 << true << true << 24;
        QTest::newRow("adult, mixed") << 24 << 1 << false << true << 24;
    }

    void morePagesFollowTheEntriesKept() {
        QFETCH(int, entries);
        QFETCH(int, liveAction);
        QFETCH(bool, kids);
        QFETCH(bool, hasMore);
        QFETCH(int, titles);
        QList<MediaItem> page;
        for (int i = 0; i < entries; ++i)
            page.append(entry(u"m%1"_s.arg(i), u"Película %1"_s.arg(i), u"movie"_s,
                              i < liveAction ? u"Drama"_s : u"Animación"_s));
        CatalogPages pages;
        QCOMPARE(pages.addPage(page, kids), hasMore);
        QCOMPARE(pages.titles().size(), titles);
    }

    // 24 entries of which three are seasons of one show: 22 cards, and still a next page.
    void aFullPageOfSeasonsStillPages() {
        QList<MediaItem> page;
        for (int i = 0; i < 3; ++i) {
            MediaItem season = entry(u"dark-t%1"_s.arg(i + 1), u"Dark"_s, u"series"_s);
            season.temporada = u"T%1"_s.arg(i + 1);
            page.append(season);
        }
        for (int i = 0; i < 21; ++i)
            page.append(entry(u"s%1"_s.arg(i), u"Serie %1"_s.arg(i), u"series"_s));
        CatalogPages pages(true);
        QVERIFY(pages.addPage(page, false));
        QCOMPARE(pages.titles().size(), 22);
        QCOMPARE(pages.titles().first().seasonsTotal, 3);
    }

    // A show whose second season opens the next page gains it in the card already shown.
    void aShowRunningOverTwoPagesStaysOneCard() {
        QList<MediaItem> first;
        for (int i = 0; i < 23; ++i)
            first.append(entry(u"s%1"_s.arg(i), u"Serie %1"_s.arg(i), u"anime"_s));
        MediaItem one = entry(u"faro-t1"_s, u"Faro"_s, u"anime"_s);
        one.temporada = u"T1"_s;
        one.year = u"2017"_s;
        one.episodesTotal = 6;
        first.append(one);
        CatalogPages pages(true);
        QVERIFY(pages.addPage(first, false));
        QCOMPARE(pages.titles().size(), 24);
        QCOMPARE(pages.titles().last().seasonsTotal, 1);

        MediaItem two = entry(u"faro-t2"_s, u"Faro "_s, u"anime"_s);
        two.temporada = u"T2"_s;
        two.year = u"2019"_s;
        two.episodesTotal = 6;
        const QList<MediaItem> second{two, entry(u"last"_s, u"Última"_s, u"anime"_s)};
        QVERIFY(!pages.addPage(second, false));
        QCOMPARE(pages.titles().size(), 25);
        const MediaItem &faro = pages.titles().at(23);
        QCOMPARE(faro.id, u"faro-t1"_s);
        QCOMPARE(faro.seasonsTotal, 2);
        QCOMPARE(faro.episodesTotal, 12);
        QVERIFY(faro.seasons && faro.seasons->size() == 2);
        QCOMPARE(faro.seasons->at(1).id, u"faro-t2"_s);
        QCOMPARE(pages.titles().last().id, u"last"_s);
    }

    // An entry listed again on the next page (the list moved meanwhile) is not another card,
    // nor another season; it still counts towards a full page.
    void anEntryListedAgainIsTheSameEntry() {
        CatalogPages movieList;
        QVERIFY(movieList.addPage(movies(24), false));
        QList<MediaItem> next = movies(24, u"n"_s);
        next.prepend(movieList.titles().last());
        next.removeLast();
        QVERIFY(movieList.addPage(next, false));
        QCOMPARE(movieList.titles().size(), 47);
        QCOMPARE(movieList.lastPageNewEntries(), 23);
        QVERIFY(movieList.addPage(next, false));
        QCOMPARE(movieList.lastPageNewEntries(), 0);
        QCOMPARE(movieList.titles().size(), 47);

        CatalogPages shows(true);
        MediaItem season = entry(u"x-t1"_s, u"X"_s, u"series"_s);
        shows.addPage({season}, false);
        shows.addPage({season}, false);
        QCOMPARE(shows.titles().size(), 1);
        QCOMPARE(shows.titles().first().seasonsTotal, 1);
    }

    // Movies with the same title are different films.
    void moviesAreNeverMerged() {
        CatalogPages pages(false);
        pages.addPage(
            {entry(u"a"_s, u"Igual"_s, u"movie"_s), entry(u"b"_s, u"Igual"_s, u"movie"_s)}, false);
        QCOMPARE(idsOf(pages.titles()), (QStringList{u"a"_s, u"b"_s}));
    }
};

QTEST_GUILESS_MAIN(TestCatalogPages)
#include "tst_CatalogPages.moc"
