// The "Para Ti" ranking: weights from the watchlist and history, exclusions, the cold start
// by rating, fill-ins in pool order, the kids filter and the row of 15. Most cases run the
// ranking on given lists; the last one goes through the services and a preferences file.
#include "IsolatedPreferences.h"
#include "RecordFields.h"

#include "ApiServiceTesting.h"
#include "MemoryTokenStore.h"
#include "ProfileService.h"
#include "RecommendationService.h"
#include "WatchHistoryService.h"
#include "WatchlistService.h"

#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// Builds a catalogue title with only the fields that ranking reads. Without the last argument the
// rating stays nullopt, which is different from a text that holds no number; the ratings() table
// covers both.
MediaItem media(const QString &id, const QString &type, const QStringList &genres,
                const std::optional<QString> &rating = std::nullopt) {
    MediaItem item;
    item.id = id;
    item.title = u"Título "_s + id;
    item.type = type;
    item.genres = genres;
    item.rating = rating;
    return item;
}

// With the default duration of 100'000 the position reads directly as a share: 10'000 is 10 % and
// 30'000 is exactly 30 %. Pass 0 as the duration to get an entry whose share cannot be computed.
WatchHistoryItem watched(const QString &mediaId, const QString &type, const QStringList &genres,
                         qint64 position, qint64 duration = 100'000) {
    WatchHistoryItem entry;
    entry.mediaId = mediaId;
    entry.type = type;
    entry.genres = genres;
    entry.rawUrl = u"raw-"_s + mediaId;
    entry.positionMillis = position;
    entry.durationMillis = duration;
    return entry;
}

// Ratings travel as text, so the numeric cases go through the same parsing as real items.
// QString::number drops trailing zeros: 7.0 gives "7" and 3.9 gives "3.9".
QString rating(double value) {
    return QString::number(value);
}

const QString kMovie = u"movie"_s;
const QString kSeries = u"series"_s;
const QString kAnime = u"anime"_s;

} // namespace

// Qt Test runs the private slots in declaration order and feeds a slot from its namesake ending in
// _data. The ranking cases call the static rank() with their own lists and need no stored state;
// only the last slot depends on what initTestCase() has set up.
class TestRecommendationService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void ranking_data();
    void ranking();
    void coldStartTakesTheBestRated();
    void rowHoldsAtMost15();
    void ratings_data();
    void ratings();
    void usesTheActiveProfilesListsAndKidsFlag();

private:
    // Held by the test object, so the isolated preferences stay in place until the last slot has
    // run.
    std::unique_ptr<IsolatedPreferences> m_preferences;
};

void TestRecommendationService::initTestCase() {
    m_preferences = std::make_unique<IsolatedPreferences>();
    QVERIFY(m_preferences->isValid());
    m_preferences->reset();
    // The token store is swapped here, before any slot asks for a service instance, so the run
    // keeps its token in memory only.
    ApiServiceTesting::setTokenStore(std::make_unique<MemoryTokenStore>());
}

// The cells of a row are matched to the columns by position, and ranking() fetches them by name
// and exact type. A new column therefore needs a cell in each row and a QFETCH below.
void TestRecommendationService::ranking_data() {
    QTest::addColumn<QList<MediaItem>>("pool");
    QTest::addColumn<QList<MediaItem>>("watchlist");
    QTest::addColumn<QList<WatchHistoryItem>>("history");
    QTest::addColumn<bool>("kids");
    QTest::addColumn<QStringList>("expected");

    // One drama movie watched to 10 %: drama 1.2, movie 1.5.
    const QList<WatchHistoryItem> oneDrama = {watched(u"seen"_s, kMovie, {u"Drama"_s}, 10'000)};
    // Two ways lead into the scored part: a score strictly above 2.0, or a shared genre.
    // dramaSeries1 has only 1.2 + 0.4 = 1.6 but shares drama, so it comes before comedyMovie2 at
    // exactly 2.0. The last three expected ids are fill-ins and follow pool order, not score. The
    // title "seen" is missing despite its 9 because the history holds it.
    QTest::newRow("worked example")
        << QList<MediaItem>{media(u"seen"_s, kMovie, {u"Drama"_s}, u"9"_s),
                            media(u"dramaMovie7"_s, kMovie, {u"Drama"_s},
                                  u"7"_s), // 1.2+1.2+2.8 = 5.2
                            media(u"comedyMovie2"_s, kMovie, {u"Comedia"_s},
                                  u"2.0"_s), // 2.0: not above
                            media(u"comedyMovie2.5"_s, kMovie, {u"Comedia"_s}, u"2.5"_s), // 2.2
                            media(u"comedySeries5"_s, kSeries, {u"Comedia"_s},
                                  u"5"_s), // 2.0: not above
                            media(u"comedySeries6"_s, kSeries, {u"Comedia"_s}, u"6"_s), // 2.4
                            media(u"dramaSeries1"_s, kSeries, {u"Drama"_s},
                                  u"1"_s), // 1.6, a genre match
                            media(u"actionAnime"_s, kAnime, {u"Acción"_s}, u"n/a"_s)} // 0
        << QList<MediaItem>() << oneDrama << false
        << QStringList{u"dramaMovie7"_s,  u"comedySeries6"_s, u"comedyMovie2.5"_s,
                       u"dramaSeries1"_s, u"comedyMovie2"_s,  u"comedySeries5"_s,
                       u"actionAnime"_s};

    // Watchlist: drama 3.0 and series 2.5 (0.8 x 2.5 = 2.0 for any series).
    QTest::newRow("watchlist weights")
        << QList<MediaItem>{media(u"comedySeries0"_s, kSeries, {u"Comedia"_s}), // 2.0: fill
                            media(u"comedySeries0.5"_s, kSeries, {u"Comedia"_s}, u"0.5"_s), // 2.2
                            media(u"dramaMovie0"_s, kMovie, {u"Drama"_s}),                  // 3.0
                            media(u"dramaSeries0"_s, kSeries, {u"Drama"_s})}                // 5.0
        << QList<MediaItem>{media(u"saved"_s, kSeries, {u"Drama"_s})} << QList<WatchHistoryItem>()
        << false
        << QStringList{u"dramaSeries0"_s, u"dramaMovie0"_s, u"comedySeries0.5"_s,
                       u"comedySeries0"_s};

    // 30 % or more: 2.5 per genre; less (or an unknown duration): 1.2. Anime candidates
    // carry no type score, so only the genre weights decide.
    QTest::newRow("history watched to 30 percent weighs more")
        << QList<MediaItem>{media(u"drama"_s, kAnime, {u"Drama"_s}, u"3"_s),       // 1.2+1.2
                            media(u"terror"_s, kAnime, {u"Terror"_s}),             // 2.5
                            media(u"misterio"_s, kAnime, {u"Misterio"_s}, u"3"_s)} // 1.2+1.2
        << QList<MediaItem>()
        << QList<WatchHistoryItem>{watched(u"h1"_s, kMovie, {u"Terror"_s}, 30'000),
                                   watched(u"h2"_s, kMovie, {u"Drama"_s}, 29'999),
                                   watched(u"h3"_s, kMovie, {u"Misterio"_s}, 50'000, 0)}
        << false << QStringList{u"terror"_s, u"drama"_s, u"misterio"_s};

    // Both spellings normalise to drama, so "twice" gets 1.2 + 1.2 + 0.2 = 2.6 against 1.2 + 1.2 =
    // 2.4 for "once". If duplicates were merged it would drop to 1.4 and the order would flip.
    QTest::newRow("a genre listed twice counts twice")
        << QList<MediaItem>{media(u"once"_s, kAnime, {u"Drama"_s}, u"3"_s),                 // 2.4
                            media(u"twice"_s, kAnime, {u"Drama"_s, u"drama "_s}, u"0.5"_s)} // 2.6
        << QList<MediaItem>() << oneDrama << false << QStringList{u"twice"_s, u"once"_s};

    // The lower score wins here: accion has 1.2 but shares a genre, while blank has 1.6 from its
    // rating alone and is only a fill-in. If blank genres were weighted, the history's "  " would
    // match both of blank's genres and lift it to 4.0, ahead of accion.
    QTest::newRow("genres are trimmed and lower-cased; blank ones count for nothing")
        << QList<MediaItem>{media(u"blank"_s, kAnime, {u" "_s, QString()}, u"4"_s), // 1.6: fill
                            media(u"accion"_s, kAnime, {u"acción"_s})}              // 1.2 match
        << QList<MediaItem>()
        << QList<WatchHistoryItem>{watched(u"h"_s, kMovie, {u"Acción "_s, u"  "_s}, 1'000)} << false
        << QStringList{u"accion"_s, u"blank"_s};

    // Exclusion goes by id, so both pool entries called "seen" disappear although their genres and
    // ratings differ. What is left is "fresh", which scores 0 and still fills the row.
    QTest::newRow("saved and watched titles never appear")
        << QList<MediaItem>{media(u"saved"_s, kMovie, {u"Drama"_s}, u"9"_s),
                            media(u"seen"_s, kMovie, {u"Drama"_s}, u"9"_s),
                            media(u"fresh"_s, kSeries, {u"Otro"_s}),
                            media(u"seen"_s, kMovie, {}, u"1"_s)}
        << QList<MediaItem>{media(u"saved"_s, kMovie, {u"Drama"_s})} << oneDrama << false
        << QStringList{u"fresh"_s};

    // An empty id in the exclusion set would hide each pool title that lacks one. The expected
    // value is a list holding one empty id, not an empty list.
    QTest::newRow("a history entry without a title id excludes nothing")
        << QList<MediaItem>{media(QString(), kMovie, {u"Drama"_s}, u"5"_s)} << QList<MediaItem>()
        << QList<WatchHistoryItem>{watched(QString(), kMovie, {u"Drama"_s}, 10'000)} << false
        << QStringList{QString()};

    // u7 scores 1.2 + 1.2 + 0.4 = 2.8 and u3 scores 2.4, so they lead in that order. The six
    // series score 0 and keep their pool order behind them.
    QTest::newRow("a pool of 8 unseen titles gives all 8, scored first")
        << QList<MediaItem>{media(u"u1"_s, kSeries, {u"X"_s}),
                            media(u"u2"_s, kSeries, {u"X"_s}),
                            media(u"u3"_s, kMovie, {u"Drama"_s}),
                            media(u"u4"_s, kSeries, {u"X"_s}),
                            media(u"u5"_s, kSeries, {u"X"_s}),
                            media(u"u6"_s, kSeries, {u"X"_s}),
                            media(u"u7"_s, kMovie, {u"Drama"_s}, u"1"_s),
                            media(u"u8"_s, kSeries, {u"X"_s})}
        << QList<MediaItem>() << oneDrama << false
        << QStringList{u"u7"_s, u"u3"_s, u"u1"_s, u"u2"_s, u"u4"_s, u"u5"_s, u"u6"_s, u"u8"_s};

    // The id alone decides what a duplicate is: the second "dup" has another genre and is still
    // dropped.
    QTest::newRow("fill-ins once per title")
        << QList<MediaItem>{media(u"dup"_s, kSeries, {u"X"_s}), media(u"dup"_s, kSeries, {u"Y"_s}),
                            media(u"other"_s, kSeries, {u"X"_s})}
        << QList<MediaItem>() << oneDrama << false << QStringList{u"dup"_s, u"other"_s};

    // Without the filter "drama" would lead with 1.2 + 1.2 + 3.6 = 6.0. The others qualify in
    // different ways: "anime" by its type, "cartoon" and "kids" by a genre. Only cartoon scores
    // (1.2 + 1.2 = 2.4); the other two fill in.
    QTest::newRow("kids: only animated or children's titles")
        << QList<MediaItem>{media(u"drama"_s, kMovie, {u"Drama"_s}, u"9"_s),
                            media(u"anime"_s, kAnime, {u"Aventura"_s}),
                            media(u"cartoon"_s, kMovie, {u"Animación"_s}, u"3"_s),
                            media(u"kids"_s, kSeries, {u"Infantil"_s})}
        << QList<MediaItem>() << oneDrama << true
        << QStringList{u"cartoon"_s, u"anime"_s, u"kids"_s};

    // Both lists are empty, so this is the cold start: the filter holds there too, and the row
    // stays empty instead of falling back to unsuitable titles.
    QTest::newRow("kids with nothing animated: an empty row")
        << QList<MediaItem>{media(u"drama"_s, kMovie, {u"Drama"_s}, u"9"_s)} << QList<MediaItem>()
        << QList<WatchHistoryItem>() << true << QStringList();

    // The lists produce weights but there is nothing to apply them to. Row items come from the
    // pool alone, so the saved title is not offered in its place.
    QTest::newRow("an empty pool")
        << QList<MediaItem>() << QList<MediaItem>{media(u"s"_s, kMovie, {})} << oneDrama << false
        << QStringList();
}

// Compares ids in order, so a right set of titles in the wrong order fails as well.
void TestRecommendationService::ranking() {
    QFETCH(QList<MediaItem>, pool);
    QFETCH(QList<MediaItem>, watchlist);
    QFETCH(QList<WatchHistoryItem>, history);
    QFETCH(bool, kids);
    QFETCH(QStringList, expected);
    QCOMPARE(
        fieldOf(RecommendationService::rank(pool, watchlist, history, kids).items, &MediaItem::id),
        expected);
}

void TestRecommendationService::coldStartTakesTheBestRated() {
    // Each rating from 0 to 9 occurs twice, ten places apart, which makes ties visible: t9 must
    // come before t19. One title at 9.5 plus the seven pairs from 9 down to 3 make exactly 15.
    QList<MediaItem> pool;
    for (int i = 0; i < 20; ++i)
        pool.append(media(u"t%1"_s.arg(i), kMovie, {u"Drama"_s}, rating(i % 10)));
    // A missing rating and a text without a number both count as 0, so these two stay below the
    // cut.
    pool.append(media(u"unrated"_s, kMovie, {}));
    pool.append(media(u"text"_s, kMovie, {}, u"excelente"_s));
    // The spaces around 9.5 must be trimmed before parsing; read as 0, this title would not reach
    // the row.
    pool.prepend(media(u"top"_s, kSeries, {}, u" 9.5 "_s));

    const QStringList ids =
        fieldOf(RecommendationService::rank(pool, {}, {}, false).items, &MediaItem::id);
    // Equal ratings keep the pool's order.
    QCOMPARE(ids, (QStringList{u"top"_s, u"t9"_s, u"t19"_s, u"t8"_s, u"t18"_s, u"t7"_s, u"t17"_s,
                               u"t6"_s, u"t16"_s, u"t5"_s, u"t15"_s, u"t4"_s, u"t14"_s, u"t3"_s,
                               u"t13"_s}));
}

// All 40 titles share the watched genre and the type, so the rating alone orders them. The pool
// runs upwards from 0.0 to 3.9, so the row has to be sorted: d39 first, and fourteen places later
// d25.
void TestRecommendationService::rowHoldsAtMost15() {
    QList<MediaItem> pool;
    for (int i = 0; i < 40; ++i)
        pool.append(media(u"d%1"_s.arg(i), kMovie, {u"Drama"_s}, rating(i / 10.0)));
    const QList<WatchHistoryItem> history = {watched(u"seen"_s, kMovie, {u"Drama"_s}, 50'000)};
    const QList<MediaItem> items = RecommendationService::rank(pool, {}, history, false).items;
    QCOMPARE(items.size(), RecommendationService::kRowSize);
    QCOMPARE(items.first().id, u"d39"_s);
    QCOMPARE(items.last().id, u"d25"_s);
}

void TestRecommendationService::ratings_data() {
    // A null text: no rating at all.
    QTest::addColumn<QString>("text");
    // QCOMPARE allows doubles a relative tolerance, which shrinks to nothing at zero: the rows
    // expecting 0.0 need an exact 0.0.
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << u"7.8"_s << 7.8;
    QTest::newRow("padded") << u" 6 "_s << 6.0;
    QTest::newRow("absent") << QString() << 0.0;
    QTest::newRow("words") << u"N/A"_s << 0.0;
    // The comma is not read as a decimal point, and the 7 before it is not kept either: the whole
    // text must be a number.
    QTest::newRow("decimal comma") << u"7,8"_s << 0.0;
    // Qt's text conversion accepts "nan" and "inf" as numbers, so they need a check of their own.
    // A NaN would break the ordering a sort relies on, and an infinite rating would beat each real
    // one.
    QTest::newRow("not a number") << u"nan"_s << 0.0;
    QTest::newRow("infinite") << u"inf"_s << 0.0;
}

void TestRecommendationService::ratings() {
    QFETCH(QString, text);
    QFETCH(double, value);
    // isNull() rather than isEmpty(): only the null text of the "absent" row becomes nullopt,
    // while an empty text would still be passed on as a rating.
    const auto rating = text.isNull() ? std::nullopt : std::optional<QString>(text);
    QCOMPARE(RecommendationService::_rating(media(u"x"_s, kMovie, {}, rating)), value);
}

void TestRecommendationService::usesTheActiveProfilesListsAndKidsFlag() {
    AccountProfile kid;
    kid.id = u"kid"_s;
    kid.isKids = true;
    AccountProfile adult;
    adult.id = u"adult"_s;
    ProfileService *profiles = ProfileService::instance();

    // Lists belong to the profile active at the time of saving, so each switch must come before
    // the write meant for that profile. The adult gets the saved drama, the kid the watched anime.
    profiles->setActiveProfile(adult);
    WatchlistService::instance()->addToWatchlist(media(u"saved"_s, kMovie, {u"Drama"_s}));
    profiles->setActiveProfile(kid);
    PlaybackProgress progress;
    progress.mediaId = u"seenAnime"_s;
    progress.type = kAnime;
    progress.rawUrl = u"raw"_s;
    // 60 % watched: enough for the heavier genre weight of 2.5, which puts "adventure" first for
    // the kid.
    progress.positionMillis = 60'000;
    progress.durationMillis = 100'000;
    progress.genres = {u"Aventura"_s};
    WatchHistoryService::instance()->saveProgress(progress);

    const QList<MediaItem> pool = {media(u"saved"_s, kMovie, {u"Drama"_s}, u"9"_s),
                                   media(u"seenAnime"_s, kAnime, {u"Aventura"_s}),
                                   media(u"drama"_s, kMovie, {u"Drama"_s}, u"8"_s),
                                   media(u"otherAnime"_s, kAnime, {u"Comedia"_s}),
                                   media(u"adventure"_s, kSeries, {u"Aventura"_s, u"Kids"_s})};
    RecommendationService *service = RecommendationService::instance();
    // The two drama movies fail the kids filter and seenAnime is in this profile's history.
    // adventure shares Aventura; otherAnime shares nothing and fills in.
    QCOMPARE(fieldOf(service->getRecommendations(pool).items, &MediaItem::id),
             (QStringList{u"adventure"_s, u"otherAnime"_s}));

    // The same service and pool give another row after the switch, so the lists and the kids flag
    // are read on each call. "saved" is now excluded, and seenAnime returns as a fill-in because
    // only the kid watched it.
    profiles->setActiveProfile(adult);
    QCOMPARE(fieldOf(service->getRecommendations(pool).items, &MediaItem::id),
             (QStringList{u"drama"_s, u"seenAnime"_s, u"otherAnime"_s, u"adventure"_s}));
}

// Runs with a QCoreApplication, so no display is needed. The .moc include must follow because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestRecommendationService)
#include "tst_RecommendationService.moc"
