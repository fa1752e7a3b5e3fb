// The sizing rules of the loading placeholders, the shimmer band and the logo, read from
// the QML views themselves.
#include "AppStartup.h"
#include "Breakpoints.h"
#include "ShimmerGradient.h"

#include "ZentuQmlModule.h"
#include <QGuiApplication>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

ZENTU_IMPORT_QML_MODULE

using zentu::Breakpoints;
using zentu::ShimmerGradient;

// Each test either builds an item from a line of QML with make() and reads its properties, or
// calls the C++ helper that holds the rule. The engine is shared by the QML tests and outlives the
// items, since each item is a local of its test.
class TestPlaceholderRules : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;

    // Puts the two imports in front of the snippet, so a test passes only the item itself. The
    // result is null when the QML does not compile or its root is not a QQuickItem, with the
    // reason sent to the log.
    std::unique_ptr<QQuickItem> make(const QByteArray &qml) {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport Zentu\n" + qml,
                          QUrl(QStringLiteral("qrc:/t.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) {
            qWarning().noquote() << component.errorString();
        }
        // An object made by create() belongs to the caller, and nothing here gives it a parent, so
        // the unique_ptr is its one owner.
        return std::unique_ptr<QQuickItem>(item);
    }

private slots:
    // Qt Test runs this before the other slots, so the engine is prepared by the time make() first
    // uses it.
    void initTestCase() { zentu::AppStartup::prepareEngine(m_engine); }

    void skeletonCardIsTwoByThreeWhenOnlyAWidthIsGiven() {
        auto card = make("SkeletonCard { width: 120 }");
        QVERIFY(card);
        // Two by three means 120 * 3 / 2 = 180. The second card shows that a given cardHeight wins
        // over that ratio.
        QCOMPARE(card->height(), 180.0);
        auto explicitCard = make("SkeletonCard { width: 120; cardHeight: 90 }");
        QCOMPARE(explicitCard->height(), 90.0);
    }

    void skeletonGridColumnsForItsWidth() {
        // Eight cards 1000 wide: seven columns, a full row and one card below.
        auto grid = make("SkeletonGrid { width: 1048; count: 8 }");
        QVERIFY(grid);
        // The 48 taken off 1048 equals twice the 24 that sidePadding() gives from 900 up. The 1000
        // left falls in the range where gridColumns_data() expects seven skeleton columns.
        QCOMPARE(grid->property("availableWidth").toReal(), 1000.0);
        QCOMPARE(grid->property("columns").toInt(), 7);
    }

    // The rows stand on both sides of each step, so moving a threshold by one breaks a row. The
    // two grids part only from 1250 to 1279, where posters already have eight columns and
    // skeletons still seven.
    void gridColumns_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("poster");
        QTest::addColumn<int>("skeleton");
        QTest::newRow("599") << 599.0 << 4 << 4;
        QTest::newRow("600") << 600.0 << 6 << 6;
        QTest::newRow("899") << 899.0 << 6 << 6;
        QTest::newRow("900") << 900.0 << 7 << 7;
        QTest::newRow("1249") << 1249.0 << 7 << 7;
        QTest::newRow("1250") << 1250.0 << 8 << 7;
        QTest::newRow("1279") << 1279.0 << 8 << 7;
        QTest::newRow("1280") << 1280.0 << 8 << 8;
    }

    void gridColumns() {
        QFETCH(qreal, width);
        QFETCH(int, poster);
        QFETCH(int, skeleton);
        QCOMPARE(Breakpoints::posterGridColumns(width), poster);
        QCOMPARE(Breakpoints::skeletonGridColumns(width), skeleton);
    }

    // The lower bound belongs to the wider class: 600 already gets 18 and 900 already gets 24.
    // isNarrow() turns at 720, a limit of its own that none of the paddings or columns share.
    void sidePadding() {
        QCOMPARE(Breakpoints::sidePadding(599), 12);
        QCOMPARE(Breakpoints::sidePadding(600), 18);
        QCOMPARE(Breakpoints::sidePadding(899), 18);
        QCOMPARE(Breakpoints::sidePadding(900), 24);
        QVERIFY(Breakpoints::isNarrow(719));
        QVERIFY(!Breakpoints::isNarrow(720));
    }

    // The outer stops lie 0.35 to each side of the value and are held within 0 and 1. For 0.1 the
    // first would be -0.25 and becomes 0; for 0.9 the last would be 1.25 and becomes 1.
    void shimmerBand_data() {
        QTest::addColumn<qreal>("v");
        QTest::addColumn<qreal>("s0");
        QTest::addColumn<qreal>("s1");
        QTest::addColumn<qreal>("s2");
        QTest::newRow("0.1") << 0.1 << 0.0 << 0.1 << 0.45;
        QTest::newRow("0.5") << 0.5 << 0.15 << 0.5 << 0.85;
        QTest::newRow("0.9") << 0.9 << 0.55 << 0.9 << 1.0;
    }

    void shimmerBand() {
        QFETCH(qreal, v);
        QFETCH(qreal, s0);
        QFETCH(qreal, s1);
        QFETCH(qreal, s2);
        ShimmerGradient band;
        band.setValue(v);
        // qFuzzyCompare() is relative and cannot match against zero, which the first row expects
        // for its first stop. Adding 1 to both sides avoids that.
        QVERIFY(qFuzzyCompare(1 + band.stop0(), 1 + s0));
        QVERIFY(qFuzzyCompare(1 + band.stop1(), 1 + s1));
        QVERIFY(qFuzzyCompare(1 + band.stop2(), 1 + s2));
    }

    void shimmerLineSpansBeyondTheBox() {
        ShimmerGradient band;
        band.setBoxWidth(200);
        band.setBoxHeight(100);
        // For a box of 200 by 100 the line starts half a width before the left edge and ends half
        // a width past the right one, while it drops from 30 to 70 percent of the height.
        QCOMPARE(band.start(), QPointF(-100, 30));
        QCOMPARE(band.end(), QPointF(300, 70));
    }

    void logoWordmarkSize() {
        auto small = make("ZentuLogo { size: 10; withWordmark: true }");
        QVERIFY(small);
        QCOMPARE(small->property("wordmarkSize").toReal(), 11.0);
        auto large = make("ZentuLogo { size: 40; withWordmark: true }");
        QCOMPARE(large->property("wordmarkSize").toReal(), 18.0);
        auto mid = make("ZentuLogo { size: 25; withWordmark: true }");
        // 13.5 is 0.54 of 25. The same factor would give 5.4 for size 10 and 21.6 for size 40, so
        // the 11 and 18 expected above are the lower and upper limits.
        QCOMPARE(mid->property("wordmarkSize").toReal(), 13.5);
    }

    // The loading view's animated logo decodes through Qt's WebP plug-in, frame by frame.
    void animatedLogoDecodes() {
        QImageReader reader(QStringLiteral(":/qt/qml/Zentu/assets/images/logo.webp"));
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QVERIFY(reader.supportsAnimation());
        QVERIFY(reader.imageCount() > 10);
        // canRead() does not decode the picture, so one frame is really read to show that the
        // pixels come out.
        QVERIFY(!reader.read().isNull());
    }

    void profileAvatarRing_data() {
        QTest::addColumn<bool>("kids");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<qreal>("width");
        // Selection decides before the kids colour does: this avatar is a kids one too, yet its
        // ring is white and thicker.
        QTest::newRow("kids selected") << true << true << qRgba(255, 255, 255, 255) << 2.5;
        QTest::newRow("kids") << true << false << qRgba(0x64, 0xD2, 0xFF, 255) << 1.2;
        QTest::newRow("plain") << false << false << qRgba(255, 255, 255, 89) << 1.2;
    }

    void profileAvatarRing() {
        QFETCH(bool, kids);
        QFETCH(bool, selected);
        QFETCH(QRgb, color);
        QFETCH(qreal, width);
        auto avatar = make(QStringLiteral("ProfileAvatar { avatarId: \"kids_sparkle\"; isKids: %1; "
                                          "isSelected: %2; size: 50 }")
                               .arg(kids ? "true" : "false", selected ? "true" : "false")
                               .toUtf8());
        QVERIFY(avatar);
        auto *ring = avatar->findChild<QQuickItem *>(QStringLiteral("avatarRing"));
        QVERIFY(ring);
        // border is a grouped property, so it comes back as an object of its own whose width and
        // color are read in turn.
        QObject *border = ring->property("border").value<QObject *>();
        QVERIFY(border);
        QCOMPARE(border->property("width").toReal(), width);
        const QColor c = border->property("color").value<QColor>();
        QCOMPARE(qRed(c.rgba()), qRed(color));
        QCOMPARE(qBlue(c.rgba()), qBlue(color));
        // QML colours may be given as fractions, and 0.35 * 255 is 89.25, so one step of rounding
        // in the alpha is allowed.
        QVERIFY(qAbs(c.alpha() - qAlpha(color)) <= 1);
    }
};

QTEST_MAIN(TestPlaceholderRules)
#include "tst_PlaceholderRules.moc"
