/*
 * Checks the billboard's height, automatic paging and texts through its C++ object, without
 * drawing it. Titles come from small JSON snippets, so the real parsing decides what counts as
 * absent, empty or default. Paging is a loop between two sides: while open, the billboard's timer
 * asks for a page with advanceRequested, and its user reports the page reached through
 * pageSettled. The tests play that user, and they shorten the interval to stay fast.
 */
#include "HeroBillboard.h"
#include "HeroBillboardTesting.h"
#include "MediaItem.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using zentu::HeroBillboard;
using zentu::HeroBillboardTesting;
using zentu::MediaItem;

namespace {

// parse throws on malformed JSON, so a typo in a snippet ends the test instead of giving an empty
// title.
MediaItem item(const char *json) {
    return MediaItem::fromJson(nlohmann::ordered_json::parse(json));
}

// The titles are identical because the tests that use them depend on how many there are, not on
// what they say.
QList<MediaItem> titles(int count) {
    QList<MediaItem> list;
    for (int i = 0; i < count; ++i) {
        list.append(item(R"({"id": "x", "title": "T"})"));
    }
    return list;
}

} // namespace

class TestHeroBillboard : public QObject {
    Q_OBJECT

private slots:
    void heights_data() {
        QTest::addColumn<qreal>("w");
        QTest::addColumn<qreal>("h");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("isShort");
        // At width 900 the height is 0.68 of the window's, held between 440 and 640: 0.68 * 600 =
        // 408 is raised to 440, 0.68 * 1000 = 680 is cut to 640, and 0.68 * 800 = 544 stays.
        QTest::newRow("900x600 raised to 440") << 900.0 << 600.0 << 440.0 << true;
        QTest::newRow("900x1000 capped at 640") << 900.0 << 1000.0 << 640.0 << false;
        QTest::newRow("900x800") << 900.0 << 800.0 << 544.0 << false;
        // At width 700 the share is 0.58 with limits 380 and 500: 464 stays, 0.58 * 500 = 290 is
        // raised to 380, and 0.58 * 1200 = 696 is cut to 500.
        QTest::newRow("narrow 700x800") << 700.0 << 800.0 << 464.0 << false;
        QTest::newRow("narrow short 700x500") << 700.0 << 500.0 << 380.0 << true;
        QTest::newRow("narrow tall 700x1200") << 700.0 << 1200.0 << 500.0 << false;
    }

    void heights() {
        QFETCH(qreal, w);
        QFETCH(qreal, h);
        QFETCH(qreal, height);
        QFETCH(bool, isShort);
        HeroBillboard billboard;
        QCOMPARE(billboard.heightFor(w, h), 0.0); // nothing without titles
        billboard.setItems(titles(1));
        QVERIFY(qFuzzyCompare(billboard.heightFor(w, h), height));
        QCOMPARE(HeroBillboard::isShort(h), isShort);
    }

    void oneTitleNeverAdvances() {
        HeroBillboard billboard;
        billboard.setItems(titles(1));
        billboard.setLaidOut(true);
        billboard.open();
        // The billboard is laid out and open, so the lone title is the one thing that keeps it
        // still.
        QVERIFY(!billboard.autoScrolling());
    }

    void fourTitlesAdvanceAndWrap() {
        HeroBillboard billboard;
        // Set before open(), so that the first tick already comes after 20 ms.
        HeroBillboardTesting::setAutoScrollInterval(billboard, 20);
        billboard.setItems(titles(4));
        QSignalSpy advance(&billboard, &HeroBillboard::advanceRequested);
        billboard.open();
        // Already true before layout: the timer runs, but its ticks are ignored until setLaidOut.
        QVERIFY(billboard.autoScrolling());

        // Not laid out yet: ticks do nothing.
        QTest::qWait(60);
        // 60 ms is room for about three ticks at this interval.
        QCOMPARE(advance.count(), 0);

        billboard.setLaidOut(true);
        QTRY_VERIFY(advance.count() >= 1);
        // First signal, first argument: the page asked for. From page 0 that is 1.
        QCOMPARE(advance.at(0).at(0).toInt(), 1);

        // The viewer dragged to the fourth page; the next tick wraps to the first.
        billboard.pageSettled(3);
        // Drops the requests made before the page settled, so entry 0 is the first one after it:
        // (3 + 1) % 4 = 0.
        advance.clear();
        QTRY_VERIFY(advance.count() >= 1);
        QCOMPARE(advance.at(0).at(0).toInt(), 0);

        billboard.close();
        QVERIFY(!billboard.autoScrolling());
    }

    void chips_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("typeChip");
        QTest::addColumn<QString>("badge");
        // Without several seasons the badge falls back to the episode count, with a singular form
        // for 1.
        QTest::newRow("series, one season, 12 episodes")
            << QByteArray(R"({"title": "A", "type": "series", "episodesTotal": 12})") << "SERIE"
            << "12 EPISODIOS";
        QTest::newRow("series, one episode")
            << QByteArray(R"({"title": "A", "type": "series", "episodesTotal": 1})") << "SERIE"
            << "1 EPISODIO";
        // With several seasons the season count wins and the 30 episodes are not mentioned.
        QTest::newRow("series, three seasons")
            << QByteArray(
                   R"({"title": "A", "type": "series", "seasonsTotal": 3, "episodesTotal": 30})")
            << "SERIE"
            << "3 TEMPORADAS";
        // Counts are for series: a movie shows no badge even when the data has episodes.
        QTest::newRow("movie") << QByteArray(
                                      R"({"title": "A", "type": "movie", "episodesTotal": 3})")
                               << "PELÍCULA"
                               << "";
        QTest::newRow("anime") << QByteArray(R"({"title": "A", "type": "anime"})") << "ANIME"
                               << "";
    }

    void chips() {
        QFETCH(QByteArray, json);
        QFETCH(QString, typeChip);
        QFETCH(QString, badge);
        HeroBillboard billboard;
        billboard.setItems({item(json.constData())});
        QCOMPARE(HeroBillboard::typeChip(billboard.items().first().type), typeChip);
        QCOMPARE(billboard.countBadge(0), badge);
    }

    void metadataLine() {
        HeroBillboard billboard;
        billboard.setItems({
            item(R"({"title": "A"})"),
            item(
                R"({"title": "B", "year": "2021", "genres": ["Drama", "Acción", "Comedia", "Terror"]})"),
            item(R"({"title": "C", "year": ""})"),
        });
        QVERIFY(!billboard.hasMetadataLine(0)); // no year at all, no genres
        // The line is capped at three genres, so "Terror" is left out; with true as second
        // argument the cap is two.
        QCOMPARE(billboard.metadataLine(1, false),
                 QStringLiteral("2021 • Drama • Acción • Comedia"));
        QCOMPARE(billboard.metadataLine(1, true), QStringLiteral("2021 • Drama • Acción"));
        // Presence and text are separate answers: an empty year makes the line exist although its
        // text is empty.
        QVERIFY(billboard.hasMetadataLine(2)); // an empty year still counts as present
        QCOMPARE(billboard.metadataLine(2, false), QString());
    }
};

QTEST_GUILESS_MAIN(TestHeroBillboard)
#include "tst_HeroBillboard.moc"
