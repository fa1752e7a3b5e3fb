// The sizing rules of a title's page.
#include "DetailLayout.h"

#include <QTest>

using zentu::DetailLayout;

// Checks the arithmetic that sizes and scrolls a title's page by calling DetailLayout's functions
// with fixed numbers, so no page or server takes part. Where a slot has a _data twin, QtTest runs
// it once per row of that table and QFETCH reads the columns by name and type, so a renamed column
// must change in both slots. The tests share no state and can run in any order.
class TestDetailLayout : public QObject {
    Q_OBJECT

private slots:
    void headerHeight_data() {
        QTest::addColumn<qreal>("window");
        QTest::addColumn<qreal>("height");
        // 55 % of 500 is 275, raised to 340; 55 % of 1080 is 594, cut to 520.
        QTest::newRow("short window: at least 340") << 500.0 << 340.0;
        QTest::newRow("720: 55 %") << 720.0 << 396.0;
        QTest::newRow("800: 55 %") << 800.0 << 440.0;
        QTest::newRow("1080: at most 520") << 1080.0 << 520.0;
    }

    void headerHeight() {
        QFETCH(qreal, window);
        QFETCH(qreal, height);
        QCOMPARE(DetailLayout::headerHeight(window), height);
    }

    void headerCollapsesToTheToolbarAndStretchesWhenPulled_data() {
        QTest::addColumn<qreal>("contentY");
        QTest::addColumn<qreal>("extent");
        QTest::addColumn<qreal>("progress");
        // A header of 400 shrinks to 56, so the collapse covers 344: at 172 the extent is 400 -
        // 172 = 228 and the progress 172 / 344 = 0.5. A pull lengthens the extent but leaves the
        // progress at 0.
        QTest::newRow("resting") << 0.0 << 400.0 << 0.0;
        QTest::newRow("half way") << 172.0 << 228.0 << 0.5;
        QTest::newRow("pinned") << 344.0 << 56.0 << 1.0;
        QTest::newRow("far down: stays pinned") << 2000.0 << 56.0 << 1.0;
        QTest::newRow("pulled 80 past the top") << -80.0 << 480.0 << 0.0;
    }

    void headerCollapsesToTheToolbarAndStretchesWhenPulled() {
        QFETCH(qreal, contentY);
        QFETCH(qreal, extent);
        QFETCH(qreal, progress);
        QCOMPARE(DetailLayout::headerExtent(400, contentY), extent);
        QCOMPARE(DetailLayout::collapseProgress(400, contentY), progress);
    }

    void toolbarAppearsOverTheLastStretch() {
        QCOMPARE(DetailLayout::toolbarOpacity(400, 0), 0.0);
        // Opacity stays 0 for the first 60 % of the 344 and rises over the other 40 %: at 80 % it
        // is (0.8 - 0.6) / 0.4 = 0.5.
        QCOMPARE(DetailLayout::toolbarOpacity(400, 344 * 0.6), 0.0);
        QCOMPARE(DetailLayout::toolbarOpacity(400, 344 * 0.8), 0.5);
        QCOMPARE(DetailLayout::toolbarOpacity(400, 344), 1.0);
        QCOMPARE(DetailLayout::parallaxOffset(100), -50.0);
        QCOMPARE(DetailLayout::parallaxOffset(-30), 0.0);
    }

    void episodeCardsTurnCompactBelow460() {
        QVERIFY(DetailLayout::isCompactCard(459.9));
        QVERIFY(!DetailLayout::isCompactCard(460));
        QCOMPARE(DetailLayout::thumbnailWidth(true), 90);
        QCOMPARE(DetailLayout::thumbnailHeight(true), 56);
        QCOMPARE(DetailLayout::playBadgeSize(true), 32);
        QCOMPARE(DetailLayout::thumbnailWidth(false), 130);
        QCOMPARE(DetailLayout::thumbnailHeight(false), 76);
        QCOMPARE(DetailLayout::playBadgeSize(false), 40);
    }

    void contentKeepsReadableWidths() {
        QCOMPARE(DetailLayout::sidePadding(719), 20);
        QCOMPARE(DetailLayout::sidePadding(720), 48);
        // 700 - 2 * 20 = 660; 1280 - 2 * 48 = 1184 is capped at 1100; 30 - 40 is negative and
        // becomes 0.
        QCOMPARE(DetailLayout::contentWidth(700), 660.0);
        QCOMPARE(DetailLayout::contentWidth(1280), 1100.0);
        QCOMPARE(DetailLayout::contentWidth(30), 0.0);
    }

    // A viewport of 600 whose top 56 lie under the toolbar; 24 to spare around the item.
    void revealPosition_data() {
        QTest::addColumn<qreal>("top");
        QTest::addColumn<qreal>("bottom");
        QTest::addColumn<qreal>("contentY");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("already shown: stays") << 400.0 << 480.0 << 100.0 << 100.0;
        // Scrolling down gives bottom + 24 - 600, here 980 + 24 - 600 = 404; scrolling up gives
        // top - 56 - 24, as in 120 - 80 = 40. Results are kept within 0 and 1500, and an item
        // taller than the free 544 is aligned by its top.
        QTest::newRow("below the fold: bottom comes up") << 900.0 << 980.0 << 100.0 << 404.0;
        QTest::newRow("under the toolbar: comes down") << 120.0 << 200.0 << 100.0 << 40.0;
        QTest::newRow("near the top: not past 0") << 30.0 << 80.0 << 300.0 << 0.0;
        QTest::newRow("near the end: not past the end") << 2060.0 << 2100.0 << 0.0 << 1500.0;
        QTest::newRow("taller than the view: its top") << 1000.0 << 1700.0 << 0.0 << 920.0;
    }

    void revealPosition() {
        QFETCH(qreal, top);
        QFETCH(qreal, bottom);
        QFETCH(qreal, contentY);
        QFETCH(qreal, expected);
        QCOMPARE(DetailLayout::revealPosition(top, bottom, contentY, 600, 56, 24, 1500), expected);
    }
};

QTEST_GUILESS_MAIN(TestDetailLayout)
#include "tst_DetailLayout.moc"
