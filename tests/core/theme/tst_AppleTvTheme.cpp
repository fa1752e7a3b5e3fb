/*
 * Checks the dark Apple TV theme against literal colours, sizes and text styles, so a changed
 * value fails here until the expected one changes too. The data-driven tests take a property name
 * from each row, find it through the meta-object of ThemeData and compare what it reads. Another
 * test walks the nested groups without knowing their names, and one reads a sample of roles
 * through a real QML engine. Each test builds its own theme with darkTheme(), so the tests share
 * no state and can run in any order.
 */
#include "AppleTvTheme.h"

#include "ZentuQmlModule.h"
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

ZENTU_IMPORT_QML_MODULE

using zentu::AppleTvTheme;
using zentu::TextStyle;
using zentu::ThemeData;

class TestAppleTvTheme : public QObject {
    Q_OBJECT

private slots:
    void colours_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QColor>("expected");
        // The role string is both the row's tag and the property name to look up, so a failure
        // names the role. The numbers are 0xAARRGGBB; fromRgba keeps the alpha byte, while
        // QColor's constructor from a QRgb ignores it and would make the glass colours opaque.
        auto row = [](const char *role, QRgb expected) {
            QTest::newRow(role) << QString::fromLatin1(role) << QColor::fromRgba(expected);
        };
        row("pageBackground", 0xFF000000);
        row("canvas", 0xFF000000);
        row("primary", 0xFF007AFF);
        row("secondary", 0xFF007AFF);
        row("onPrimary", 0xFF000000);
        row("onSecondary", 0xFF000000);
        row("error", 0xFFCF6679);
        row("onError", 0xFF000000);
        row("surface", 0xFF0A0A0C);
        row("onSurface", 0xFFFFFFFF);
        row("background", 0xFF121212);
        row("onBackground", 0xFFFFFFFF);
        row("cardColor", 0xFF141416);
        row("accentLight", 0xFF64D2FF);
        row("secondaryText", 0xFF8E8E93);
        row("success", 0xFF34C759);
        row("danger", 0xFFFF453A);
        row("lightShimmerBase", 0xFFE5E5EA);
        // The first byte is the opacity: 0x1F is 31 of 255, about 12% white, and the hover fill's
        // 0x38 is 56, about 22%.
        row("glassFill", 0x1FFFFFFF);
        row("glassFillHover", 0x38FFFFFF);
        row("glassBorder", 0x24FFFFFF);
        row("scrollbarThumbColor", 0x00000000);
        row("scrollbarTrackColor", 0x00000000);
    }

    // Read through the meta-object, as QML does, so a property wired to the wrong member
    // shows up here.
    void colours() {
        QFETCH(QString, role);
        QFETCH(QColor, expected);
        const ThemeData t = AppleTvTheme::darkTheme();
        const QMetaObject &meta = ThemeData::staticMetaObject;
        const int index = meta.indexOfProperty(role.toLatin1().constData());
        // indexOfProperty gives -1 for an unknown name. Stopping here reports the missing role
        // instead of a puzzling colour mismatch.
        QVERIFY2(index >= 0, qPrintable(role));
        const QColor actual = meta.property(index).readOnGadget(&t).value<QColor>();
        // The packed 8-bit values are compared because QColor's own equality also looks at the
        // colour spec and the 16-bit channels, which can differ for the same visible colour.
        QCOMPARE(actual.rgba(), expected.rgba());
    }

    void cardsAndScrollbars() {
        const ThemeData t = AppleTvTheme::darkTheme();
        QVERIFY(t.dark);
        QCOMPARE(t.designGeneration, 3);
        // The comparison of doubles is relative, so against 0.0 nothing but zero itself passes.
        QCOMPARE(t.cardElevation, 0.0);
        QCOMPARE(t.cardRadius, 14.0);
        QCOMPARE(t.scrollbarThickness, 0.0);
        QVERIFY(!t.scrollbarThumbVisible);
        QVERIFY(!t.scrollbarTrackVisible);
        QCOMPARE(AppleTvTheme::kAnimationDuration, 200);
    }

    void textStyles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<qreal>("letterSpacing");
        const QColor white(Qt::white);
        const QColor grey = QColor::fromRgba(0xFF8E8E93);
        // Each streamed value must have exactly its column's type, so the sizes need their decimal
        // point: 34 would be an int and abort the run.
        QTest::newRow("displayLarge") << "displayLarge" << 34.0 << 700 << white << -0.5;
        QTest::newRow("displayMedium") << "displayMedium" << 28.0 << 700 << white << -0.3;
        QTest::newRow("titleLarge") << "titleLarge" << 22.0 << 600 << white << 0.0;
        QTest::newRow("titleMedium") << "titleMedium" << 18.0 << 600 << white << 0.0;
        QTest::newRow("bodyLarge") << "bodyLarge" << 16.0 << 400 << white << 0.0;
        QTest::newRow("bodyMedium") << "bodyMedium" << 14.0 << 400 << grey << 0.0;
        QTest::newRow("bodySmall") << "bodySmall" << 12.0 << 400 << grey << 0.0;
    }

    void textStyles() {
        QFETCH(QString, name);
        QFETCH(qreal, size);
        QFETCH(int, weight);
        QFETCH(QColor, color);
        QFETCH(qreal, letterSpacing);
        const ThemeData t = AppleTvTheme::darkTheme();
        const QMetaObject &meta = ThemeData::staticMetaObject;
        const int index = meta.indexOfProperty(name.toLatin1().constData());
        QVERIFY(index >= 0);
        const auto style = meta.property(index).readOnGadget(&t).value<TextStyle>();
        QCOMPARE(style.size, size);
        QCOMPARE(style.weight, weight);
        QCOMPARE(style.color.rgba(), color.rgba());
        QCOMPARE(style.letterSpacing, letterSpacing);
    }

    // Every role of every group is set: a colour that was never given is invalid and would
    // draw as transparent black, a time or radius left at zero would not animate or round.
    void everyRoleIsSet() {
        const ThemeData t = AppleTvTheme::darkTheme();
        const QMetaObject &meta = ThemeData::staticMetaObject;
        int groups = 0;
        // Starting at propertyOffset leaves out anything inherited, here and in the inner loop.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            const QMetaObject *group = property.metaType().metaObject();
            // Plain values such as colours and numbers have no meta-object and are skipped.
            // TextStyle has one, but it is a single role rather than a group, so it is excluded by
            // type.
            if (!group || property.metaType() == QMetaType::fromType<TextStyle>())
                continue;
            ++groups;
            // This variant owns the copy of the group that the inner loop reads through
            // constData(), so it must live until that loop ends.
            const QVariant value = property.readOnGadget(&t);
            for (int j = group->propertyOffset(); j < group->propertyCount(); ++j) {
                const QMetaProperty role = group->property(j);
                const QVariant read = role.readOnGadget(value.constData());
                const QByteArray name = QByteArray(property.name()) + '.' + role.name();
                if (read.metaType() == QMetaType::fromType<QColor>()) {
                    QVERIFY2(read.value<QColor>().isValid(), name.constData());
                } else if (read.metaType() == QMetaType::fromType<TextStyle>()) {
                    QVERIFY2(read.value<TextStyle>().size > 0, name.constData());
                } else {
                    // A value that cannot convert to a number gives 0 and fails as well. A new
                    // role for which zero or false is valid needs its own branch.
                    QVERIFY2(read.toDouble() > 0, name.constData());
                }
            }
        }
        // Guards the walk itself: a group whose type lost its meta-object would be skipped
        // silently above. Adding or removing a group means changing this number.
        QCOMPARE(groups, 15);
    }

    // The views read the roles through QML, groups inside the theme value included.
    void rolesReadFromQml() {
        // Declared first so that it is destroyed last, after the component and the object made
        // from it.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Zentu
            QtObject {
                property color glassTint: AppleTvTheme.darkTheme.glass.tint
                property color scrim: AppleTvTheme.darkTheme.veils.heroScrim
                property int shelfScroll: AppleTvTheme.darkTheme.motion.shelfScroll
                property real cardRadius: AppleTvTheme.darkTheme.radii.card
                property real shelfTitle: AppleTvTheme.darkTheme.shelfTitle.size
            }
        )",
                          QUrl());
        // create() hands ownership to the caller and gives null when the QML fails to compile; the
        // smart pointer also frees the object when a failed check returns early.
        const std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const ThemeData t = AppleTvTheme::darkTheme();
        // Compared at 16 bits per channel, so rounding to 8 bits on the way through QML would
        // show.
        QCOMPARE(object->property("glassTint").value<QColor>().rgba64(), t.glass.tint.rgba64());
        QCOMPARE(object->property("scrim").value<QColor>().rgba64(), t.veils.heroScrim.rgba64());
        QCOMPARE(object->property("shelfScroll").toInt(), AppleTvTheme::kShelfScrollMs);
        QCOMPARE(object->property("cardRadius").toReal(), t.cardRadius);
        QCOMPARE(object->property("shelfTitle").toReal(), 20.0);
    }

    // Every read is a fresh value: changing one copy leaves the theme as it was.
    void freshValueOnEveryRead() {
        ThemeData first = AppleTvTheme::darkTheme();
        // Changes a direct member and one inside a nested style, so sharing at either level would
        // show in the second read.
        first.primary = Qt::red;
        first.bodyLarge.size = 99;
        const ThemeData second = AppleTvTheme::darkTheme();
        QCOMPARE(second.primary.rgba(), 0xFF007AFFu);
        QCOMPARE(second.bodyLarge.size, 16.0);
    }
};

// Creates the application object that the QML engine needs before any test runs.
QTEST_MAIN(TestAppleTvTheme)
#include "tst_AppleTvTheme.moc"
