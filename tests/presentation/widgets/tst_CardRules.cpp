/*
 * Checks card sizes, card texts and shelf scrolling as plain arithmetic, without a window. The
 * sizing half calls static functions that map a window or card width to a number, a size class or
 * a label. The scrolling half gives a ShelfScroller its limits, offset and layout state, then asks
 * where a scroll would end. That answer is a target only: the offset changes when setOffset is
 * called, and -1 stands for no scroll.
 */
#include "CardMetrics.h"
#include "ShelfScroller.h"

#include <QSignalSpy>
#include <QTest>

using zentu::CardMetrics;
using zentu::ShelfScroller;
using SizeClass = zentu::CardMetrics::SizeClass;

class TestCardRules : public QObject {
    Q_OBJECT

private slots:
    // The rows sit on both sides of each step. The lower bound belongs to the wider step: 359
    // gives 112 and 360 already gives 124.
    void shelfCardWidth_data() {
        QTest::addColumn<qreal>("window");
        QTest::addColumn<int>("width");
        QTest::newRow("359") << 359.0 << 112;
        QTest::newRow("360") << 360.0 << 124;
        QTest::newRow("479") << 479.0 << 124;
        QTest::newRow("480") << 480.0 << 138;
        QTest::newRow("719") << 719.0 << 138;
        QTest::newRow("720") << 720.0 << 155;
        QTest::newRow("1099") << 1099.0 << 155;
        QTest::newRow("1100") << 1100.0 << 170;
        QTest::newRow("1599") << 1599.0 << 170;
        QTest::newRow("1600") << 1600.0 << 188;
    }

    void shelfCardWidth() {
        QFETCH(qreal, window);
        QFETCH(int, width);
        QCOMPARE(CardMetrics::shelfCardWidth(window), width);
    }

    void sizeClasses() {
        // 95.9 stays Tiny, so the width is compared without rounding; rounded to 96 it would be
        // Small.
        QCOMPARE(CardMetrics::sizeClass(95.9), SizeClass::Tiny);
        QCOMPARE(CardMetrics::sizeClass(96), SizeClass::Small);
        QCOMPARE(CardMetrics::sizeClass(113), SizeClass::Small);
        QCOMPARE(CardMetrics::sizeClass(114), SizeClass::Compact);
        QCOMPARE(CardMetrics::sizeClass(134), SizeClass::Compact);
        QCOMPARE(CardMetrics::sizeClass(135), SizeClass::Regular);
    }

    void seasonTexts_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("seasons");
        QTest::addColumn<QString>("temporada");
        QTest::addColumn<SizeClass>("sizeClass");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("lead");
        // A single season gets no badge, and the lead falls back to the temporada label.
        QTest::newRow("series, one season") << "series" << 1 << "T1" << SizeClass::Regular << ""
                                            << "T1";
        // With more than one season the count replaces the temporada label: the lead is "3 Temp",
        // not "T1".
        QTest::newRow("series, three, regular")
            << "series" << 3 << "T1" << SizeClass::Regular << "3 TEMPORADAS"
            << "3 Temp";
        QTest::newRow("series, three, compact")
            << "series" << 3 << "T1" << SizeClass::Compact << "3T"
            << "3T";
        // The short form holds for the smaller classes too, and no label is needed when there is a
        // count.
        QTest::newRow("anime, two, tiny") << "anime" << 2 << "" << SizeClass::Tiny << "2T"
                                          << "2T";
        // The season count is ignored for a movie, even at 3; its own label is the lead.
        QTest::newRow("movie with seasons count")
            << "movie" << 3 << "Parte 1" << SizeClass::Regular << ""
            << "Parte 1";
        QTest::newRow("movie, no label") << "movie" << 1 << "" << SizeClass::Regular << ""
                                         << "";
    }

    void seasonTexts() {
        QFETCH(QString, type);
        QFETCH(int, seasons);
        QFETCH(QString, temporada);
        QFETCH(SizeClass, sizeClass);
        QFETCH(QString, badge);
        QFETCH(QString, lead);
        QCOMPARE(CardMetrics::seasonBadge(type, seasons, sizeClass), badge);
        QCOMPARE(CardMetrics::metadataLead(type, seasons, temporada, sizeClass), lead);
    }

    // The steps lie at 118 and 140, and all four values change together. The negative spacing
    // pulls the digits of a rank closer.
    void rankTable_data() {
        QTest::addColumn<qreal>("w");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("spacing");
        QTest::newRow("117") << 117.0 << 28 << 68 << 2 << -4;
        QTest::newRow("118") << 118.0 << 36 << 78 << 4 << -5;
        QTest::newRow("139") << 139.0 << 36 << 78 << 4 << -5;
        QTest::newRow("140") << 140.0 << 48 << 104 << 8 << -8;
        QTest::newRow("default 160") << 160.0 << 48 << 104 << 8 << -8;
    }

    void rankTable() {
        QFETCH(qreal, w);
        QFETCH(int, extra);
        QFETCH(int, size);
        QFETCH(int, offset);
        QFETCH(int, spacing);
        QCOMPARE(CardMetrics::rankExtraWidth(w), extra);
        QCOMPARE(CardMetrics::rankNumeralSize(w), size);
        QCOMPARE(CardMetrics::rankNumeralOffset(w), offset);
        QCOMPARE(CardMetrics::rankLetterSpacing(w), spacing);
    }

    // A target of 100 would fit within 0 to 500, so the missing setLaidOut call is what makes both
    // answers -1.
    void scrollsDoNothingBeforeLayout() {
        ShelfScroller scroller;
        scroller.setMaxOffset(500);
        QCOMPARE(scroller.scrollTarget(100), -1.0);
        QCOMPARE(scroller.wheelTarget(0, 120), -1.0);
    }

    void wheelUsesVerticalElseHorizontalAndClamps() {
        ShelfScroller scroller;
        scroller.setMaxOffset(500);
        scroller.setLaidOut(true);
        // With both deltas given the vertical one wins: 0 + 120 = 120, not 40 and not the sum 160.
        // The horizontal delta counts when the vertical is 0.
        QCOMPARE(scroller.wheelTarget(40, 120), 120.0);
        QCOMPARE(scroller.wheelTarget(40, 0), 40.0);
        scroller.setOffset(450);
        QCOMPARE(scroller.wheelTarget(0, 120), 500.0);
        QCOMPARE(scroller.wheelTarget(0, -1000), 0.0);
        // Still counted from 450, because asking for a target does not move the row: 450 - 425 =
        // 25. In the other direction 450 + 425 = 875 is cut to 500.
        QCOMPARE(scroller.scrollTarget(-2.5 * 170), 450 - 425.0);
        QCOMPARE(scroller.scrollTarget(2.5 * 170), 500.0);
    }

    // A wheel step whose clamped target equals the present offset gives -1. At the end, 500 + 120
    // is cut back to 500, so nothing would move, while 500 - 120 = 380 is a real target. Since
    // real targets are never below 0, -1 cannot be mistaken for one.
    void wheelThatCannotMoveTheRowGoesToThePage_data() {
        QTest::addColumn<qreal>("maxOffset");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("deltaX");
        QTest::addColumn<qreal>("deltaY");
        QTest::addColumn<qreal>("target");
        QTest::newRow("at the end, down") << 500.0 << 500.0 << 0.0 << 120.0 << -1.0;
        QTest::newRow("at the end, up") << 500.0 << 500.0 << 0.0 << -120.0 << 380.0;
        QTest::newRow("at the start, up") << 500.0 << 0.0 << 0.0 << -120.0 << -1.0;
        QTest::newRow("at the start, down") << 500.0 << 0.0 << 0.0 << 120.0 << 120.0;
        QTest::newRow("short row, down") << 0.0 << 0.0 << 0.0 << 120.0 << -1.0;
        QTest::newRow("short row, up") << 0.0 << 0.0 << 0.0 << -120.0 << -1.0;
        // In the middle of the row there is room both ways, but a zero delta still gives no
        // target.
        QTest::newRow("no delta") << 500.0 << 200.0 << 0.0 << 0.0 << -1.0;
        QTest::newRow("horizontal at the end") << 500.0 << 500.0 << 60.0 << 0.0 << -1.0;
    }

    void wheelThatCannotMoveTheRowGoesToThePage() {
        QFETCH(qreal, maxOffset);
        QFETCH(qreal, offset);
        QFETCH(qreal, deltaX);
        QFETCH(qreal, deltaY);
        QFETCH(qreal, target);
        ShelfScroller scroller;
        scroller.setMaxOffset(maxOffset);
        scroller.setOffset(offset);
        scroller.setLaidOut(true);
        QCOMPARE(scroller.wheelTarget(deltaX, deltaY), target);
    }

    void buttonsFollowTheTenPixelThresholds() {
        ShelfScroller scroller;
        QVERIFY(!scroller.canScrollLeft());
        QVERIFY(scroller.canScrollRight()); // start values before any scroll
        scroller.setMaxOffset(300);
        // Attached after setMaxOffset, so the counts below cover the setOffset calls alone.
        QSignalSpy changed(&scroller, &ShelfScroller::scrollButtonsChanged);

        // Exactly 10 pixels from the start is not yet enough for the left button.
        scroller.setOffset(10);
        QVERIFY(!scroller.canScrollLeft());
        QVERIFY(scroller.canScrollRight());
        QCOMPARE(changed.count(), 0); // nothing appeared or disappeared

        scroller.setOffset(11);
        QVERIFY(scroller.canScrollLeft());
        scroller.setOffset(12);
        // Moving from 10 to 11 shows the left button and signals once; 11 to 12 changes neither
        // button and adds nothing.
        QCOMPARE(changed.count(), 1);

        // 300 - 291 = 9 pixels remain, so the right button goes away. At 289 there are 11 and it
        // returns.
        scroller.setOffset(291);
        QVERIFY(!scroller.canScrollRight());
        scroller.setOffset(289);
        QVERIFY(scroller.canScrollRight());
        // One signal for the left button appearing, one for the right button leaving and one for
        // its return.
        QCOMPARE(changed.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestCardRules)
#include "tst_CardRules.moc"
