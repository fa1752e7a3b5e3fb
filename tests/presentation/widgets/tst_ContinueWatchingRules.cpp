// Sizes and texts of the continue-watching shelf, without drawing anything.
#include "ContinueWatchingMetrics.h"
#include "WatchHistoryItem.h"

#include <QTest>

#include <chrono>

using namespace std::chrono_literals;
using zentu::ContinueWatchingMetrics;
using zentu::WatchHistoryItem;

// Covers static functions and the time left that an entry computes for itself, so no test depends
// on another.
class TestContinueWatchingRules : public QObject {
    Q_OBJECT

private slots:
    // The text is computed from the entry itself (duration − position), as the shelf does.
    void remainingText_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("text");
        // The explicit qint64 matters: a value streamed into a row must have exactly the type
        // declared in addColumn, which is also why plain zeros are written as qint64(0) below.
        const auto ms = [](auto d) { return qint64(std::chrono::milliseconds(d).count()); };
        QTest::newRow("59 s left") << ms(1min) << ms(1min + 59s) << "Resta menos de 1 min";
        QTest::newRow("30 s left") << ms(10min) << ms(10min + 30s) << "Resta menos de 1 min";
        QTest::newRow("exactly 1 min") << ms(5min) << ms(6min) << "Restan 1 min";
        // With duration 0 the difference is -12 minutes; it is held at 0 and gets the text for
        // under a minute.
        QTest::newRow("duration unknown") << ms(12min) << qint64(0) << "Resta menos de 1 min";
        QTest::newRow("past the end") << ms(50min) << ms(40min) << "Resta menos de 1 min";
        QTest::newRow("45 min") << qint64(0) << ms(45min) << "Restan 45 min";
        // One second short of an hour: the 59 s are cut off, not rounded up, so the hour form is
        // not used yet.
        QTest::newRow("59 min 59 s") << qint64(1000) << ms(1h) << "Restan 59 min";
        // From one hour on both parts are shown, even when the minutes are 0; the 30 s are
        // dropped.
        QTest::newRow("1 h 0 min 30 s") << ms(20min) << ms(1h + 20min + 30s) << "Restan 1h 0m";
        // Minutes get no leading zero: "5m", not "05m".
        QTest::newRow("2 h 05 min") << ms(10s) << ms(2h + 5min + 10s) << "Restan 2h 5m";
        QTest::newRow("10 h 59 min") << qint64(0) << ms(10h + 59min + 59s) << "Restan 10h 59m";
    }

    void remainingText() {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(QString, text);
        WatchHistoryItem entry;
        entry.positionMillis = position;
        entry.durationMillis = duration;
        // The time left must not go negative, even when the position is past the end.
        QVERIFY(entry.remainingMillis() >= 0);
        QCOMPARE(ContinueWatchingMetrics::_formatRemaining(entry.remainingDuration()), text);
        // The form QML calls gives the same text.
        QCOMPARE(ContinueWatchingMetrics::_formatRemaining(entry.remainingMillis()), text);
    }

    // The widths step at 360, 480, 720 and 1100, each bound belonging to the wider step.
    // compactCard follows from the card's width, not the window's.
    void cardSize_data() {
        QTest::addColumn<qreal>("window");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compactCard");
        QTest::newRow("359") << 359.0 << 190 << true;
        QTest::newRow("360") << 360.0 << 210 << true;
        QTest::newRow("479") << 479.0 << 210 << true;
        QTest::newRow("480") << 480.0 << 230 << false;
        QTest::newRow("719") << 719.0 << 230 << false;
        QTest::newRow("720") << 720.0 << 250 << false;
        QTest::newRow("1099") << 1099.0 << 250 << false;
        QTest::newRow("1100") << 1100.0 << 270 << false;
        QTest::newRow("2560") << 2560.0 << 270 << false;
    }

    void cardSize() {
        QFETCH(qreal, window);
        QFETCH(int, width);
        QFETCH(bool, compactCard);
        QCOMPARE(ContinueWatchingMetrics::cardWidth(window), width);
        // 0.5625 is 9/16, so cards keep a 16:9 shape: 190 wide gives 106.875 high.
        QCOMPARE(ContinueWatchingMetrics::cardHeight(width), 0.5625 * width);
        QCOMPARE(ContinueWatchingMetrics::isCompactCard(width), compactCard);
    }

    void elevenHundredWideWindow() {
        const int w = ContinueWatchingMetrics::cardWidth(1100);
        QCOMPARE(w, 270);
        QCOMPARE(ContinueWatchingMetrics::cardHeight(w), 151.875);
        // One step is two card widths: 2 * 270 = 540.
        QCOMPARE(ContinueWatchingMetrics::scrollStep(w), 540.0);
    }

    void compactCardBoundary() {
        // The limit is compared without rounding: 224.9 is compact, 225 no longer is.
        QVERIFY(ContinueWatchingMetrics::isCompactCard(224.9));
        QVERIFY(!ContinueWatchingMetrics::isCompactCard(225));
    }
};

QTEST_GUILESS_MAIN(TestContinueWatchingRules)
#include "tst_ContinueWatchingRules.moc"
