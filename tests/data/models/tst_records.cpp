// Reading and writing the catalogue records: fallbacks, alternative keys, the integer,
// genre and type rules, isAnimated, key order and round trips.
#include "Episode.h"
#include "JsonTesting.h"
#include "MediaItem.h"
#include "Season.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace zentu;
using zentu::test::keysOf;
using zentu::test::parse;
using Json = nlohmann::ordered_json;

// The fallbacks and alternative keys are fixed with small JSON snippets, one rule per row where
// possible. The round trips then check that what toJson writes is read back by the same rules.
class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void mediaItemFields_data();
    void mediaItemFields();
    void mediaItemDefaults();
    void mediaItemType_data();
    void mediaItemType();
    void mediaItemGenres_data();
    void mediaItemGenres();
    void mediaItemCounts_data();
    void mediaItemCounts();
    void mediaItemSeasonsSkipNonObjects();
    void isAnimated_data();
    void isAnimated();
    void mediaItemRoundTrip();
    void mediaItemWritesKeysInOrder();
    void mediaItemQualities();
    void seasonReadsItsOwnKeyOrder();
    void seasonRoundTripAndCopyWith();
    void episodeTitle_data();
    void episodeTitle();
    void episodeRoundTrip();
};

void TestRecords::mediaItemFields_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    // In the two optional columns a null QString() means the field must have no value, while a
    // non-null text means it must have one. The id column makes no such distinction, so a missing
    // id is simply "".
    QTest::addColumn<QString>("imageUrl");
    QTest::addColumn<QString>("temporada");

    QTest::newRow("numeric id") << QByteArray(R"({"id": 42, "title": "X"})") << "42"
                                << "X" << QString() << QString();
    // For a MediaItem "_id" comes before "id"; Season reads them the other way round.
    QTest::newRow("_id wins over id") << QByteArray(R"({"_id": "a", "id": "b"})") << "a"
                                      << "Sin título" << QString() << QString();
    // A null counts as missing, so the search goes on to the next key. The round trips rely on
    // this, because toJson writes null for absent fields.
    QTest::newRow("null _id falls to id") << QByteArray(R"({"_id": null, "id": "b"})") << "b"
                                          << "Sin título" << QString() << QString();
    QTest::newRow("poster when no image_url")
        << QByteArray(R"({"poster": "/p.jpg", "season": "T3"})") << ""
        << "Sin título"
        << "/p.jpg"
        << "T3";
    // The alternative keys "poster" and "season" are used only when the main one gives nothing;
    // here both are present and the main ones win.
    QTest::newRow("image_url wins, temporada wins")
        << QByteArray(
               R"({"image_url": "/i.jpg", "poster": "/p.jpg", "temporada": "T2", "season": "T9"})")
        << ""
        << "Sin título"
        << "/i.jpg"
        << "T2";
    QTest::newRow("numeric title as text") << QByteArray(R"({"title": 1917})") << ""
                                           << "1917" << QString() << QString();
}

void TestRecords::mediaItemFields() {
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(QString, imageUrl);
    QFETCH(QString, temporada);
    const MediaItem item = MediaItem::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(item.id, id);
    QCOMPARE(item.title, title);
    // Presence is checked apart from the text, because imageUrlText() gives an empty string for a
    // missing value and could not tell the two apart.
    QCOMPARE(item.imageUrl.has_value(), !imageUrl.isNull());
    QCOMPARE(item.imageUrlText(), imageUrl);
    QCOMPARE(item.temporada.has_value(), !temporada.isNull());
    QCOMPARE(item.temporadaText(), temporada);
}

void TestRecords::mediaItemDefaults() {
    const MediaItem item = MediaItem::fromJson(Json::object());
    QCOMPARE(item.id, QString());
    QCOMPARE(item.title, QStringLiteral("Sin título"));
    QVERIFY(!item.year && !item.rating && !item.synopsis && !item.bannerUrl);
    QVERIFY(item.genres.isEmpty());
    QCOMPARE(item.type, QStringLiteral("movie"));
    QCOMPARE(item.episodesTotal, 0);
    QVERIFY(!item.partes);
    // With no season information the count is 1, not 0, although the seasons list itself has no
    // value.
    QCOMPARE(item.seasonsTotal, 1);
    QVERIFY(!item.seasons);
    QVERIFY(!item.calidades);
}

void TestRecords::mediaItemType_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("type");
    // The type is matched by a word inside it, ignoring case: "Serie de TV" contains "serie" and
    // becomes "series". The stored "series" contains it too, so reading it back changes nothing.
    QTest::newRow("Serie de TV") << QByteArray(R"({"type": "Serie de TV"})") << "series";
    QTest::newRow("ANIME") << QByteArray(R"({"type": "ANIME"})") << "anime";
    // Both words occur, and the one for series is tried first although it stands second in the
    // text.
    QTest::newRow("both words: series first")
        << QByteArray(R"({"type": "anime serie"})") << "series";
    // Unknown, missing and non-text types all end up as "movie", so a type is never empty.
    QTest::newRow("documental") << QByteArray(R"({"type": "documental"})") << "movie";
    QTest::newRow("missing") << QByteArray(R"({})") << "movie";
    QTest::newRow("number") << QByteArray(R"({"type": 3})") << "movie";
}

void TestRecords::mediaItemType() {
    QFETCH(QByteArray, json);
    QFETCH(QString, type);
    QCOMPARE(MediaItem::fromJson(Json::parse(json.toStdString())).type, type);
}

void TestRecords::mediaItemGenres_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("genres");
    QTest::newRow("genre text split and trimmed")
        << QByteArray(R"({"genre": "Drama, Acción"})") << QStringList{"Drama", "Acción"};
    // Splitting "Drama,," at the commas gives three pieces, and the two empty ones stay in the
    // list.
    QTest::newRow("empty pieces kept")
        << QByteArray(R"({"genre": "Drama,,"})") << QStringList{"Drama", "", ""};
    QTest::newRow("numbers as text")
        << QByteArray(R"({"genres": [1, 2]})") << QStringList{"1", "2"};
    QTest::newRow("genres wins") << QByteArray(R"({"genres": ["A"], "genre": "B, C"})")
                                 << QStringList{"A"};
    // Only a list counts for "genres". Text there is not split but passed over in favour of
    // "genre".
    QTest::newRow("genres not a list, genre used")
        << QByteArray(R"({"genres": "A", "genre": "B"})") << QStringList{"B"};
    // A bare number is not turned into a genre here, although numbers inside a "genres" list
    // become text.
    QTest::newRow("genre not text") << QByteArray(R"({"genre": 5})") << QStringList{};
}

void TestRecords::mediaItemGenres() {
    QFETCH(QByteArray, json);
    QFETCH(QStringList, genres);
    QCOMPARE(MediaItem::fromJson(Json::parse(json.toStdString())).genres, genres);
}

void TestRecords::mediaItemCounts_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("episodesTotal");
    QTest::addColumn<int>("seasonsTotal");
    QTest::addColumn<bool>("hasSeasons");

    QTest::newRow("nothing") << QByteArray("{}") << 0 << 1 << false;
    // An empty list is still a list, so seasons has a value, but its length of 0 does not replace
    // the default count of 1.
    QTest::newRow("empty seasons list") << QByteArray(R"({"seasons": []})") << 0 << 1 << true;
    QTest::newRow("partes count") << QByteArray(R"({"partes": ["a", "b", "c"]})") << 3 << 1
                                  << false;
    // The text "12" is not an integer and is ignored, so the count comes from the single entry in
    // "partes".
    QTest::newRow("episodesTotal as text ignored")
        << QByteArray(R"({"episodesTotal": "12", "partes": ["a"]})") << 1 << 1 << false;
    QTest::newRow("episodesTotal integer wins")
        << QByteArray(R"({"episodesTotal": 12, "partes": ["a"]})") << 12 << 1 << false;
    // 2.0 is a real number in JSON even though it is whole, so it is passed over and the default 1
    // remains.
    QTest::newRow("seasonsTotal real ignored")
        << QByteArray(R"({"seasonsTotal": 2.0})") << 0 << 1 << false;
    QTest::newRow("seasons_total used") << QByteArray(R"({"seasons_total": 4})") << 0 << 4 << false;
    QTest::newRow("seasonsTotal over seasons_total")
        << QByteArray(R"({"seasonsTotal": 3, "seasons_total": 4})") << 0 << 3 << false;
    // Without an explicit total the number of seasons read is used, here 2.
    QTest::newRow("length of seasons")
        << QByteArray(R"({"seasons": [{"id": "a"}, {"id": "b"}]})") << 0 << 2 << true;
}

void TestRecords::mediaItemCounts() {
    QFETCH(QByteArray, json);
    QFETCH(int, episodesTotal);
    QFETCH(int, seasonsTotal);
    QFETCH(bool, hasSeasons);
    const MediaItem item = MediaItem::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(item.episodesTotal, episodesTotal);
    QCOMPARE(item.seasonsTotal, seasonsTotal);
    QCOMPARE(item.seasons.has_value(), hasSeasons);
}

void TestRecords::mediaItemSeasonsSkipNonObjects() {
    // Of the five entries the number, the text and the null are dropped, and the two objects keep
    // their order.
    const MediaItem item =
        MediaItem::fromJson(parse(R"({"seasons": [1, {"id": "s1"}, "x", null, {"id": "s2"}]})"));
    QVERIFY(item.seasons);
    QCOMPARE(item.seasons->size(), 2);
    QCOMPARE(item.seasons->at(1).id, QStringLiteral("s2"));
    // Counts the seasons that were kept, not the five entries of the source list.
    QCOMPARE(item.seasonsTotal, 2);
}

void TestRecords::isAnimated_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("animated");
    QTest::newRow("anime type") << QByteArray(R"({"type": "anime", "title": "X"})") << true;
    // The type here defaults to "movie", so the genre alone decides.
    QTest::newRow("infantil genre")
        << QByteArray(R"({"title": "Dibujos", "genres": ["Infantil"]})") << true;
    QTest::newRow("Animación genre") << QByteArray(R"({"genres": ["Animación"]})") << true;
    QTest::newRow("Kids & Family") << QByteArray(R"({"genres": ["Kids & Family"]})") << true;
    // The words are looked for inside the text, not as whole words: "Spykids" contains "kids" and
    // counts as animated.
    QTest::newRow("kids in title")
        << QByteArray(R"({"title": "Spykids", "genres": ["Drama"]})") << true;
    QTest::newRow("cartoon in title") << QByteArray(R"({"title": "CARTOON night"})") << true;
    // The type "series" does not rule it out; type, genres and title can each make the answer
    // true.
    QTest::newRow("anime word in series genre")
        << QByteArray(R"({"type": "series", "genres": ["Anime"]})") << true;
    QTest::newRow("drama") << QByteArray(R"({"title": "El padrino", "genres": ["Drama"]})")
                           << false;
}

void TestRecords::isAnimated() {
    QFETCH(QByteArray, json);
    QFETCH(bool, animated);
    QCOMPARE(MediaItem::fromJson(Json::parse(json.toStdString())).isAnimated(), animated);
}

void TestRecords::mediaItemRoundTrip() {
    // The sources cover an empty object, one that uses the alternative keys and has a stray 7
    // among its seasons, and one with explicit totals and an empty quality map. An empty map must
    // come back as a map, not as a missing one.
    const char *sources[] = {
        "{}",
        R"({"_id": "m1", "title": "Dark", "year": 2017, "rating": "8.7", "synopsis": "S",
            "genre": "Drama, Misterio", "type": "Serie", "poster": "/p.jpg",
            "banner_url": "https://x/b.jpg", "partes": ["u1", "u2"], "temporada": "T1",
            "seasons": [{"_id": "s1", "name": "Primera", "partes": ["u1"], "is_current": true}, 7],
            "calidades": {"1080p": {"partes": ["h1"]}, "720p": {"partes": ["l1"]}}})",
        R"({"id": 5, "seasonsTotal": 3, "episodesTotal": 9, "calidades": {}})",
    };
    for (const char *source : sources) {
        const MediaItem item = MediaItem::fromJson(parse(source));
        const Json written = item.toJson();
        const MediaItem back = MediaItem::fromJson(written);
        // The first read may normalise, such as "poster" into image_url or dropping the 7. From
        // then on the item must stay equal, and the source is printed if it does not.
        QVERIFY2(back == item, source);
        // Writing again gives the very same text: nothing drifts through storage.
        QCOMPARE(back.toJson().dump(), written.dump());
    }
}

void TestRecords::mediaItemWritesKeysInOrder() {
    const Json written = MediaItem::fromJson(parse(R"({"title": "X"})")).toJson();
    // Only a title was given, yet the full set of keys is written, and in this order. The id goes
    // out as "_id", whichever key it was read from.
    QCOMPARE(keysOf(written),
             (QStringList{"_id", "title", "year", "rating", "synopsis", "genres", "type",
                          "image_url", "banner_url", "episodesTotal", "partes", "temporada",
                          "seasonsTotal", "seasons", "calidades"}));
    // Absent values are written as null instead of being left out.
    QVERIFY(written["year"].is_null());
    QVERIFY(written["seasons"].is_null());
    QVERIFY(written["calidades"].is_null());
}

void TestRecords::mediaItemQualities() {
    const MediaItem item = MediaItem::fromJson(parse(
        R"({"calidades": {"1080p": {"partes": ["h1", 2]}, "4K": {}, "720p": {"partes": ["l1"]}}})"));
    // Map order, not sorted order.
    QCOMPARE(item.qualityNames(), (QStringList{"1080p", "4K", "720p"}));
    // Parts follow the rule for lists of text, so the number 2 becomes "2".
    QCOMPARE(item.qualityParts(QStringLiteral("1080p")), (QStringList{"h1", "2"}));
    // A quality without parts is still listed by name; asking for its parts gives an empty list.
    QCOMPARE(item.qualityParts(QStringLiteral("4K")), QStringList());
    QVERIFY(item.hasQualities());
    // A list in place of the map is treated as no qualities at all.
    QVERIFY(!MediaItem::fromJson(parse(R"({"calidades": []})")).calidades);
}

void TestRecords::seasonReadsItsOwnKeyOrder() {
    const Season s = Season::fromJson(parse(R"({"_id": "a", "id": "b", "temporada": "T2"})"));
    // "id" wins although "_id" stands first in the text, so the order comes from the reader and
    // not from the document.
    QCOMPARE(s.id, QStringLiteral("b"));
    // "temporada" serves as another name for the season label; the title has its own fallback,
    // "Temporada".
    QCOMPARE(s.season, QStringLiteral("T2"));
    QCOMPARE(s.title, QStringLiteral("Temporada"));
    const Season named = Season::fromJson(
        parse(R"({"_id": "a", "name": "Final", "partes": ["x", "y"], "is_current": "true"})"));
    QCOMPARE(named.id, QStringLiteral("a"));
    // "name" is used as the title when there is no "title".
    QCOMPARE(named.title, QStringLiteral("Final"));
    // Counted from the two entries in "partes", since no total is given.
    QCOMPARE(named.episodesTotal, 2);
    // As with is_kids, the text "true" is not a boolean and leaves the flag false.
    QVERIFY(!named.isCurrent);
}

void TestRecords::seasonRoundTripAndCopyWith() {
    const Season s = Season::fromJson(parse(
        R"({"id": "s1", "season": "T1", "title": "Uno", "episodesTotal": 4, "is_current": true})"));
    const Json written = s.toJson();
    // "partes" was not in the source but is written all the same, as with the media item's keys.
    QCOMPARE(keysOf(written),
             (QStringList{"id", "season", "title", "episodesTotal", "partes", "is_current"}));
    QCOMPARE(Season::fromJson(written), s);

    // Takes a new episode count and part list and carries the other fields over; the given 2
    // replaces the 4 of the source.
    const Season copy = s.copyWith(2, QStringList{"a", "b"});
    QCOMPARE(copy.id, s.id);
    QCOMPARE(copy.title, s.title);
    QCOMPARE(copy.isCurrent, true);
    QCOMPARE(copy.episodesTotal, 2);
    QCOMPARE(copy.partes, std::optional<QStringList>(QStringList{"a", "b"}));
    // The copy is independent, so the season it was made from keeps its own count.
    QCOMPARE(s.episodesTotal, 4);
}

void TestRecords::episodeTitle_data() {
    QTest::addColumn<QByteArray>("json");
    // The position is the caller's place for the episode in its list; it stands in for a missing
    // index and names an untitled episode.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");

    // The caption gives the title after trimming and beats "title", but the caption field itself
    // keeps its spaces.
    QTest::newRow("caption trimmed, index kept")
        << QByteArray(R"({"caption": "  Piloto  ", "index": 5, "title": "T"})") << 2 << "Piloto"
        << 5 << "  Piloto  ";
    QTest::newRow("empty object") << QByteArray("{}") << 2 << "Episodio 2" << 2 << QString();
    // Trimmed, this caption is empty, so "title" is used; the three spaces still count as a
    // caption that is present.
    QTest::newRow("blank caption uses title")
        << QByteArray(R"({"caption": "   ", "title": "Capítulo"})") << 1 << "Capítulo" << 1
        << "   ";
    // The text "7" is not an integer, so the index falls back to position 3.
    QTest::newRow("index not integer")
        << QByteArray(R"({"index": "7"})") << 3 << "Episodio 3" << 3 << QString();
    // The generated title uses position 4 while the index keeps the 9 from the JSON, so the two
    // can differ.
    QTest::newRow("own index does not name it")
        << QByteArray(R"({"index": 9})") << 4 << "Episodio 4" << 9 << QString();
}

void TestRecords::episodeTitle() {
    QFETCH(QByteArray, json);
    QFETCH(int, position);
    QFETCH(QString, title);
    QFETCH(int, index);
    QFETCH(QString, caption);
    const Episode e = Episode::fromJson(Json::parse(json.toStdString()), position);
    QCOMPARE(e.title, title);
    QCOMPARE(e.index, index);
    QCOMPARE(e.caption.has_value(), !caption.isNull());
    QCOMPARE(e.captionText(), caption);
}

void TestRecords::episodeRoundTrip() {
    const Episode e = Episode::fromJson(
        parse(R"({"caption": "Piloto", "duration": "42 min", "thumbnail": "/t.jpg",
                  "stream_url": "https://s", "url": "raw://1"})"),
        1);
    // The source has "url" and no "raw_url"; the value is read as the raw address and written
    // under "raw_url" from then on.
    QCOMPARE(e.rawUrl, std::optional<QString>(QStringLiteral("raw://1")));
    const Json written = e.toJson();
    QCOMPARE(keysOf(written), (QStringList{"index", "title", "caption", "duration", "thumbnail",
                                           "stream_url", "raw_url"}));
    // Read back with position 7 on purpose: the index 1 taken from the first position was written
    // out, so it must win over the new one.
    QCOMPARE(Episode::fromJson(written, 7), e);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
