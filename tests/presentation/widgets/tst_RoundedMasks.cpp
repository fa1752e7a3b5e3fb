// The rounded-box masks cards share: what the provider draws, what it refuses, and the
// addresses QML asks for.
#include "RoundedMasks.h"

#include "ZentuQmlModule.h"
#include <QGuiApplication>
#include <QTest>

ZENTU_IMPORT_QML_MODULE

using zentu::RoundedMaskProvider;
using zentu::RoundedMasks;

// Covers both ends of one small format, width x height / radius: makeMaskUrl() writes it into an
// address and the provider parses it back. The last test joins the two.
class TestRoundedMasks : public QObject {
    Q_OBJECT

    static QString idOf(const QUrl &url) {
        // Leaves the part the engine would hand to the provider. An address with another prefix
        // gives an empty string, just as an empty address does.
        const QString prefix = QStringLiteral("image://zenturoundedmask/");
        const QString text = url.toString();
        return text.startsWith(prefix) ? text.mid(prefix.size()) : QString();
    }

private slots:
    void drawsAnOpaqueBoxWithCutCorners() {
        RoundedMaskProvider provider;
        QSize size;
        // The requested size is left unset, so the mask takes its size from the id and reports it
        // through the pointer as well.
        const QImage mask = provider.requestImage(QStringLiteral("60x90/12"), &size, QSize());
        QCOMPARE(mask.size(), QSize(60, 90));
        QCOMPARE(size, QSize(60, 90));
        // Corners clear, the inside and the middle of every edge opaque.
        for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 89), QPoint(59, 89),
                                    QPoint(2, 2), QPoint(57, 87)}) {
            // Pixel 2,2 is still outside the curve: its centre lies 9.5 from the arc's centre on
            // both axes, about 13.4 away, more than the radius of 12. 57,87 is its mirror image.
            QCOMPARE(qAlpha(mask.pixel(corner)), 0);
        }
        for (const QPoint inside : {QPoint(30, 45), QPoint(0, 45), QPoint(59, 45), QPoint(30, 0),
                                    QPoint(30, 89), QPoint(12, 12)}) {
            QCOMPARE(qAlpha(mask.pixel(inside)), 255);
        }
        // The curve itself is soft: some pixels of the corner are partly covered.
        bool partial = false;
        // Walks the diagonal from the corner. With radius 12 the curve crosses it at about 12 -
        // 8.5 = 3.5, inside pixel 3, so a partly covered pixel turns up well before the end.
        for (int i = 0; i < 12 && !partial; ++i) {
            const int alpha = qAlpha(mask.pixel(i, i));
            partial = alpha > 0 && alpha < 255;
        }
        QVERIFY(partial);
    }

    void aRadiusLargerThanTheBoxMakesAPill() {
        RoundedMaskProvider provider;
        // The radius of 500 is cut to half the short side, 10, so the ends are half circles. 10,10
        // is the centre of the left one, while 1,1 lies about 12 from it and stays clear. The size
        // pointer may be null.
        const QImage pill = provider.requestImage(QStringLiteral("80x20/500"), nullptr, QSize());
        QCOMPARE(pill.size(), QSize(80, 20));
        QCOMPARE(qAlpha(pill.pixel(40, 10)), 255);
        QCOMPARE(qAlpha(pill.pixel(10, 10)), 255);
        QCOMPARE(qAlpha(pill.pixel(1, 1)), 0);
        QCOMPARE(qAlpha(pill.pixel(78, 18)), 0);
    }

    // Every malformed id must give a null image, not a guess at what was meant: an extra part or a
    // fraction is refused as a whole, and so are sizes of zero, below zero or above the limit.
    void refusesWhatItCannotDraw_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << "";
        QTest::newRow("no radius") << "10x10";
        QTest::newRow("no size") << "/4";
        QTest::newRow("zero width") << "0x10/2";
        QTest::newRow("zero height") << "10x0/2";
        QTest::newRow("negative") << "-10x10/2";
        QTest::newRow("too wide") << "9000x10/2";
        QTest::newRow("huge") << "99999x99999/2";
        QTest::newRow("letters") << "axb/c";
        QTest::newRow("trailing") << "10x10/2/3";
        QTest::newRow("fraction") << "10.5x10/2";
    }

    void refusesWhatItCannotDraw() {
        QFETCH(QString, id);
        RoundedMaskProvider provider;
        QSize size(-1, -1);
        QVERIFY(provider.requestImage(id, &size, QSize()).isNull());
    }

    void addressesAreInWholeDevicePixels_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("id");
        QTest::newRow("whole") << 150.0 << 225.0 << 12.0 << 1.0 << "150x225/12";
        QTest::newRow("fractions round up") << 169.2 << 253.8 << 14.0 << 1.0 << "170x254/14";
        QTest::newRow("double density") << 100.0 << 150.0 << 8.0 << 2.0 << "200x300/16";
        // Scaling comes first, then rounding up: 101 * 1.5 = 151.5 gives 152, 151 * 1.5 = 226.5
        // gives 227, and 7 * 1.5 = 10.5 gives 11.
        QTest::newRow("one and a half") << 101.0 << 151.0 << 7.0 << 1.5 << "152x227/11";
        QTest::newRow("no radius") << 40.0 << 40.0 << 0.0 << 1.0 << "40x40/0";
        QTest::newRow("no ratio counts as one") << 40.0 << 40.0 << 4.0 << 0.0 << "40x40/4";
        QTest::newRow("empty box") << 0.0 << 150.0 << 8.0 << 1.0 << "";
        // NaN and infinity have no whole-number form, so they must end in an empty address instead
        // of being converted.
        QTest::newRow("not a number") << qQNaN() << 150.0 << 8.0 << 1.0 << "";
        QTest::newRow("endless") << qInf() << 150.0 << 8.0 << 1.0 << "";
        // The limit applies to device pixels: 5000 at a ratio of 2 is 10000.
        QTest::newRow("too big") << 5000.0 << 100.0 << 8.0 << 2.0 << "";
    }

    void addressesAreInWholeDevicePixels() {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(qreal, radius);
        QFETCH(qreal, ratio);
        QFETCH(QString, id);
        const QUrl url = RoundedMasks::makeMaskUrl(width, height, radius, ratio);
        QCOMPARE(idOf(url), id);
        // idOf() also returns an empty string for a foreign prefix, so the address itself is
        // checked to be empty exactly when no id is expected.
        QCOMPARE(url.isEmpty(), id.isEmpty());
        if (!id.isEmpty()) {
            // Whatever address is handed out must be one the provider accepts, so the limits on
            // both sides have to agree.
            RoundedMaskProvider provider;
            QVERIFY(!provider.requestImage(id, nullptr, QSize()).isNull());
        }
    }
};

QTEST_MAIN(TestRoundedMasks)
#include "tst_RoundedMasks.moc"
