// The home screen's list rules: the kids filter and the recommendation pool.
#include "HomeCatalog.h"

#include <QTest>

using namespace zentu;
using namespace Qt::StringLiterals;

namespace {

// Type and genres have defaults because the pool cases only look at identifier and name; the kids
// case passes genres, which decide whether a title counts as animated.
MediaItem title(const QString &id, const QString &name, const QString &type = u"movie"_s,
                const QStringList &genres = {}) {
    MediaItem item;
    item.id = id;
    item.title = name;
    item.type = type;
    item.genres = genres;
    return item;
}

// Each title becomes "id:name", for example "1:anime". Comparing these lists checks the order and
// also which version of a repeated identifier survived, which identifiers alone would not show.
QStringList describe(const QList<MediaItem> &items) {
    QStringList out;
    for (const MediaItem &item : items)
        out.append(item.id + u':' + item.title);
    return out;
}

} // namespace

class TestHomeCatalog : public QObject {
    Q_OBJECT

private slots:
    // Every row must hold exactly five lists, empty ones included, because the test reads indexes
    // 0 to 4 without looking at the size.
    void poolKeepsFirstPlaceAndLastVersion_data() {
        QTest::addColumn<QList<QList<MediaItem>>>("lists");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("lists joined in order")
            << QList<QList<MediaItem>>{{title(u"h"_s, u"H"_s)},
                                       {title(u"t"_s, u"T"_s)},
                                       {title(u"m"_s, u"M"_s)},
                                       {title(u"s"_s, u"S"_s)},
                                       {title(u"a"_s, u"A"_s)}}
            << QStringList{u"h:H"_s, u"t:T"_s, u"m:M"_s, u"s:S"_s, u"a:A"_s};
        // Identifier 1 arrives as "hero", then "top", then "anime". The last one supplies the
        // content and the first one the position, so "1:anime" stands ahead of 2 and 3.
        QTest::newRow("repeat replaces but keeps its first place")
            << QList<QList<MediaItem>>{{title(u"1"_s, u"hero"_s), title(u"2"_s, u"B"_s)},
                                       {title(u"3"_s, u"C"_s), title(u"1"_s, u"top"_s)},
                                       {},
                                       {},
                                       {title(u"1"_s, u"anime"_s)}}
            << QStringList{u"1:anime"_s, u"2:B"_s, u"3:C"_s};
        // X and Y both have a null identifier. They must not be merged as repeats of one title;
        // both go, and only 2 remains.
        QTest::newRow("titles without an identifier are dropped")
            << QList<QList<MediaItem>>{{title(QString(), u"X"_s), title(u"2"_s, u"B"_s)},
                                       {title(QString(), u"Y"_s)},
                                       {},
                                       {},
                                       {}}
            << QStringList{u"2:B"_s};
        QTest::newRow("all empty") << QList<QList<MediaItem>>{{}, {}, {}, {}, {}} << QStringList{};
    }

    // The five lists are passed in the order they are written in the row, and that order decides
    // both who comes first and which version is the last.
    void poolKeepsFirstPlaceAndLastVersion() {
        QFETCH(QList<QList<MediaItem>>, lists);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(HomeCatalog::recommendationPool(lists[0], lists[1], lists[2], lists[3],
                                                          lists[4])),
                 expected);
    }

    void kidsKeepAnimatedTitlesAndTheWholeAnimeRow() {
        HomeCatalog catalog;
        const MediaItem drama = title(u"d"_s, u"Drama adulto"_s, u"movie"_s, {u"Drama"_s});
        const MediaItem cartoon = title(u"c"_s, u"Dibujos"_s, u"movie"_s, {u"Animación"_s});
        // With no genres at all this title does not count as animated, so it shows the difference
        // between the rows: it leaves the series row but stays in the anime row.
        const MediaItem oddAnime = title(u"o"_s, u"Serie sin etiqueta"_s, u"series"_s);
        catalog.hero = {drama, cartoon};
        catalog.top10 = {cartoon, drama};
        // A row made only of live-action titles has to end up empty, not keep its old content for
        // want of a replacement.
        catalog.movies = {drama};
        catalog.series = {oddAnime, cartoon};
        catalog.anime = {oddAnime, drama};
        // The catalogue's own lists are changed in place, so the lists compared below are the same
        // members filled above.
        catalog.keepAnimatedOnly();
        QCOMPARE(describe(catalog.hero), QStringList{u"c:Dibujos"_s});
        QCOMPARE(describe(catalog.top10), QStringList{u"c:Dibujos"_s});
        QVERIFY(catalog.movies.isEmpty());
        QCOMPARE(describe(catalog.series), QStringList{u"c:Dibujos"_s});
        // The anime row is never filtered, whatever its titles say about themselves.
        QCOMPARE(describe(catalog.anime),
                 (QStringList{u"o:Serie sin etiqueta"_s, u"d:Drama adulto"_s}));
    }
};

QTEST_GUILESS_MAIN(TestHomeCatalog)
#include "tst_HomeCatalog.moc"
