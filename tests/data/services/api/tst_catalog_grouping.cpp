// Folding the seasons of one show into one title, and numbering them.
#include "CatalogGrouping.h"
#include "RecordFields.h"

#include <QTest>

#include <limits>

#include <nlohmann/json.hpp>

using namespace zentu;
using zentu::test::fieldOf;
using Json = nlohmann::ordered_json;

namespace {

// Builds an item from the fields that grouping looks at. Year and label default to absent, which
// is not the same as an empty string, and the episode count to 0.
MediaItem title(const QString &id, const QString &name, const QString &type,
                std::optional<QString> year = std::nullopt,
                std::optional<QString> temporada = std::nullopt, int episodes = 0) {
    MediaItem m;
    m.id = id;
    m.title = name;
    m.type = type;
    m.year = std::move(year);
    m.temporada = std::move(temporada);
    m.episodesTotal = episodes;
    return m;
}

} // namespace

// The inputs are mostly listed out of their final order, so a result that merely kept the input
// order would fail. Nothing here needs a server or an event loop; the grouping is called directly
// on lists.
class TestCatalogGrouping : public QObject {
    Q_OBJECT

private slots:
    void parseSeasonNumber_data();
    void parseSeasonNumber();
    void mergesOneShowInYearOrder();
    void labelsNumberTheirSeasons();
    void keepsOrderAndLeavesOthersAlone();
    void sameYearFallsBackToIdentifier();
    void mergedCopiesFirstMember();
    void episodeCountsSaturate();
};

void TestCatalogGrouping::parseSeasonNumber_data() {
    QTest::addColumn<QString>("label"); // null: absent
    QTest::addColumn<qint64>("number");
    QTest::newRow("absent") << QString() << 1LL;
    QTest::newRow("empty") << QString("") << 1LL;
    QTest::newRow("T2") << "T2" << 2LL;
    // Only the first run of digits counts: 10 is taken and the 2019 in brackets is ignored.
    QTest::newRow("first run of digits") << "Temporada 10 (2019)" << 10LL;
    // Zero is a parsed number and is returned as such; the fallback of 1 is for labels that give
    // no number.
    QTest::newRow("T0") << "T0" << 0LL;
    QTest::newRow("no digits") << "Final" << 1LL;
    // The digits exceed what a qint64 can hold. The label then counts as having no number and
    // gives 1, not the largest value.
    QTest::newRow("too long to parse") << "T99999999999999999999999" << 1LL;
    // This is the Arabic-Indic digit three, which QChar::isDigit would accept, so the parser has
    // to test for 0 to 9 itself.
    QTest::newRow("non-ASCII digits are not digits") << QString::fromUtf8("T٣") << 1LL;
}

void TestCatalogGrouping::parseSeasonNumber() {
    QFETCH(QString, label);
    QFETCH(qint64, number);
    // A null QString stands for an absent label, since the column cannot hold an optional.
    // QString("") is empty but not null, so it reaches the parser as a present, empty label.
    const std::optional<QString> given = label.isNull() ? std::nullopt : std::optional(label);
    QCOMPARE(CatalogGrouping::parseSeasonNumber(given), number);
}

// "Dark", "dark" and "Dark " are one show, as case and outer spaces do not count. By year the
// order is b (2017), a (2019), c (2020), and the episodes add up to 8 + 10 + 6 = 24.
void TestCatalogGrouping::mergesOneShowInYearOrder() {
    const QList<MediaItem> items = {
        title("a", "Dark", "series", "2019", std::nullopt, 10),
        title("b", "dark", "series", "2017", std::nullopt, 8),
        title("c", "Dark ", "series", "2020", std::nullopt, 6),
    };
    const QList<MediaItem> merged = CatalogGrouping::groupSeriesAndAnime(items);
    QCOMPARE(merged.size(), 1);
    const MediaItem &show = merged.first();
    QCOMPARE(show.id, QStringLiteral("b"));
    // The title is taken as written from the earliest season, not from the first item of the
    // input, which says "Dark".
    QCOMPARE(show.title, QStringLiteral("dark"));
    QCOMPARE(show.year, std::optional<QString>(QStringLiteral("2017")));
    // No input item had a label; "T1" comes from the place of the first season.
    QCOMPARE(show.temporada, std::optional<QString>(QStringLiteral("T1")));
    QCOMPARE(show.seasonsTotal, 3);
    QCOMPARE(show.episodesTotal, 24);
    QVERIFY(show.seasons);
    const QList<Season> &seasons = *show.seasons;
    QCOMPARE(seasons.size(), 3);
    const QStringList expectedIds{"b", "a", "c"};
    // Place i gives "Temporada i+1" and "T i+1". The current season is the first one, the same
    // item whose identifier the merged show carries.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(seasons[i].id, expectedIds[i]);
        QCOMPARE(seasons[i].title, QStringLiteral("Temporada %1").arg(i + 1));
        QCOMPARE(seasons[i].season, QStringLiteral("T%1").arg(i + 1));
        QCOMPARE(seasons[i].isCurrent, i == 0);
    }
}

void TestCatalogGrouping::labelsNumberTheirSeasons() {
    const QList<MediaItem> items = {
        title("z", "Show", "anime", std::nullopt, "T3"),
        title("y", "Show", "anime", std::nullopt, "T2"),
        title("x", "Show", "anime", std::nullopt, "T1"),
    };
    const QList<MediaItem> merged = CatalogGrouping::groupSeriesAndAnime(items);
    QCOMPARE(merged.size(), 1);
    // This reference points into `merged`, which has to stay alive while the seasons are read.
    const QList<Season> &seasons = *merged.first().seasons;
    // No years: identifier order x, y, z. T1 parses below 2, so its place numbers it.
    QCOMPARE(seasons[0].id, QStringLiteral("x"));
    QCOMPARE(seasons[0].title, QStringLiteral("Temporada 1"));
    QCOMPARE(seasons[1].title, QStringLiteral("Temporada 2"));
    QCOMPARE(seasons[2].title, QStringLiteral("Temporada 3"));
    QCOMPARE(seasons[2].season, QStringLiteral("T3"));

    // Two entries labelled T2 and T3: numbered from their labels whatever their places.
    const QList<MediaItem> later =
        CatalogGrouping::groupSeriesAndAnime({title("b", "Otra", "series", std::nullopt, "T3"),
                                              title("a", "Otra", "series", std::nullopt, "T2")});
    // In order of identifier "a" (T2) comes before "b" (T3). Numbering by place would give 1 and
    // 2, while the labels give 2 and 3.
    const QList<Season> &laterSeasons = *later.first().seasons;
    QCOMPARE(laterSeasons[0].title, QStringLiteral("Temporada 2"));
    QCOMPARE(laterSeasons[1].title, QStringLiteral("Temporada 3"));
}

void TestCatalogGrouping::keepsOrderAndLeavesOthersAlone() {
    const QList<MediaItem> items = {
        title("m1", "Dark", "movie"),          title("s1", "Dark", "series", "2017"),
        title("s2", "Solo", "series"),         title("m2", "Dark", "movie"),
        title("s3", "DARK", "series", "2018"),
    };
    // "Dark" and "DARK" join at the place of s1, and the place of s3 disappears, so five items
    // become four.
    const QList<MediaItem> merged = CatalogGrouping::groupSeriesAndAnime(items);
    // The movie with the same title is not merged; the show sits where it first appeared.
    QCOMPARE(fieldOf(merged, &MediaItem::id), (QStringList{"m1", "s1", "s2", "m2"}));
    // A series with a single entry passes through without a season list, so callers must test
    // `seasons` before using it. Its total still reads 1.
    QVERIFY(!merged[2].seasons);
    QCOMPARE(merged[2].seasonsTotal, 1);
    QCOMPARE(merged[1].seasonsTotal, 2);
}

void TestCatalogGrouping::sameYearFallsBackToIdentifier() {
    const QList<MediaItem> merged = CatalogGrouping::groupSeriesAndAnime(
        {title("k2", "X", "series", "2020"), title("k10", "X", "series", "2020"),
         title("k1", "X", "series", "abc")});
    // A numeric reading of the identifiers would put k2 before k10; compared character by
    // character, "1" sorts before "2" and k10 comes first.
    QStringList order;
    for (const Season &s : *merged.first().seasons)
        order.append(s.id);
    // Code-unit order: "k1" < "k10" < "k2"; a year that is not a number counts as 0.
    QCOMPARE(order, (QStringList{"k1", "k10", "k2"}));
}

void TestCatalogGrouping::mergedCopiesFirstMember() {
    MediaItem first = title("a", "Show", "series", "2001", "T1", 3);
    first.imageUrl = QStringLiteral("https://img/a.jpg");
    first.partes = QStringList{"p1"};
    first.calidades = std::make_shared<const Json>(Json::parse(R"({"HD": {}})"));
    MediaItem second = title("b", "Show", "series", "2002", "T2", 4);
    second.imageUrl = QStringLiteral("https://img/b.jpg");
    // The later season is passed first, so "first member" has to mean the earliest year, 2001, and
    // not the input position. The result is copied out because the returned list is a temporary.
    const MediaItem merged = CatalogGrouping::groupSeriesAndAnime({second, first}).first();
    QCOMPARE(merged.imageUrl, first.imageUrl);
    QCOMPARE(merged.partes, first.partes);
    // The quality names are the keys of the `calidades` object, here the single key "HD".
    QCOMPARE(merged.qualityNames(), QStringList{"HD"});
    QCOMPARE(merged.seasons->at(0).partes, first.partes);
    QCOMPARE(merged.seasons->at(1).season, QStringLiteral("T2"));
}

// The service's counts are summed without overflowing: a show whose seasons claim the
// largest count each is held at the largest count.
void TestCatalogGrouping::episodeCountsSaturate() {
    // Three seasons of 2147483647 episodes would add up to 6442450941, which does not fit an int,
    // and signed overflow is undefined behaviour in C++. The sum must therefore stop at the limit.
    constexpr int kMax = std::numeric_limits<int>::max();
    const QList<MediaItem> merged = CatalogGrouping::groupSeriesAndAnime(
        {title(u"a"_qs, u"Larga"_qs, u"series"_qs, u"2001"_qs, std::nullopt, kMax),
         title(u"b"_qs, u"Larga"_qs, u"series"_qs, u"2002"_qs, std::nullopt, kMax),
         title(u"c"_qs, u"Larga"_qs, u"series"_qs, u"2003"_qs, std::nullopt, kMax)});
    QCOMPARE(merged.size(), 1);
    QCOMPARE(merged.first().episodesTotal, kMax);
    // The cap concerns the episode sum; the three seasons are still counted one by one.
    QCOMPARE(merged.first().seasonsTotal, 3);
}

QTEST_GUILESS_MAIN(TestCatalogGrouping)
#include "tst_catalog_grouping.moc"
