// The account page's rules, without a service or a window: how long ago, when a device was
// last active, its type's label and icon, the watchlist's columns, the percentage watched
// and what the code field keeps.
#include "LinkedDevices.h"
#include "ProfileScreen.h"
#include "UserDevice.h"
#include "WatchHistoryItem.h"

#include <QTest>

using namespace zentu;
using namespace Qt::StringLiterals;

namespace {

// A fixed "now": 10 March 2025, 12:00, local time.
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0));

// Ages are counted in seconds because addSecs() takes seconds. The type is qint64 so that products
// such as 59 * kMinute match the qint64 test columns, which do not accept a plain int; that is why
// bare numbers in the rows are wrapped in qint64().
constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

} // namespace

// Qt Test runs each slot ending in _data first and then calls the slot of the same name once per
// row, so the two names have to stay in step. The rules that depend on the time are given their
// "now" as an argument, which keeps the expected texts independent of the day the tests run.
class TestProfileRules : public QObject {
    Q_OBJECT

private slots:
    void timeAgo_data() {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<QString>("expected");
        // A negative age puts the moment three hours after kNow, as a device with a fast clock
        // could report. It reads the same as an age of zero.
        QTest::newRow("in the future") << -3 * kHour << u"Hace un momento"_s;
        QTest::newRow("now") << qint64(0) << u"Hace un momento"_s;
        QTest::newRow("59 s") << qint64(59) << u"Hace un momento"_s;
        QTest::newRow("1 min") << kMinute << u"Hace 1 min"_s;
        QTest::newRow("59 min") << 59 * kMinute << u"Hace 59 min"_s;
        // 3599 seconds hold 59 whole minutes: units are cut off, not rounded, or this row would
        // read as 60 minutes.
        QTest::newRow("59 min 59 s") << 60 * kMinute - 1 << u"Hace 59 min"_s;
        QTest::newRow("60 min") << 60 * kMinute << u"Hace 1 h"_s;
        QTest::newRow("23 h 59 min") << 24 * kHour - kMinute << u"Hace 23 h"_s;
        QTest::newRow("24 h") << kDay << u"Ayer"_s;
        // Days are counted as elapsed blocks of 24 hours, not by the calendar: 47 h 59 min before
        // noon on 10 March is 12:01 on 8 March, two dates back, and still reads "Ayer".
        QTest::newRow("47 h 59 min") << 2 * kDay - kMinute << u"Ayer"_s;
        QTest::newRow("48 h") << 2 * kDay << u"Hace 2 días"_s;
        QTest::newRow("6 days 23 h") << 7 * kDay - kHour << u"Hace 6 días"_s;
        // 7 days before 10 March 2025 at noon is 3 March 2025.
        QTest::newRow("7 days") << 7 * kDay << u"3/3/2025"_s;
        QTest::newRow("5 days") << 5 * kDay << u"Hace 5 días"_s;
    }

    void timeAgo() {
        QFETCH(qint64, ageSeconds);
        QFETCH(QString, expected);
        // The age is subtracted from kNow, so 60 gives 11:59. Starting from noon also keeps the
        // seven-day row steady: a clock change of an hour during that week moves the time of day
        // but not the date.
        QCOMPARE(ProfileScreen::_formatTimeAgo(kNow.addSecs(-ageSeconds), kNow), expected);
    }

    void timeAgoWritesOldDatesWithoutLeadingZeros() {
        // Day and month differ here, so the result also proves that the day comes first, which
        // 3/3/2025 cannot show. Thirty days is well beyond the week after which a date replaces
        // the relative text.
        const QDateTime fifthOfMarch(QDate(2025, 3, 5), QTime(8, 30));
        QCOMPARE(ProfileScreen::_formatTimeAgo(fifthOfMarch, fifthOfMarch.addDays(30)),
                 u"5/3/2025"_s);
    }

    void lastActive_data() {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in the future") << -kHour << false << u"Activo hace unos instantes"_s;
        // 119 seconds already hold one whole minute, but counting only begins at two, so minutes
        // have no singular form in these rows, unlike "1 hora" and "1 día".
        QTest::newRow("119 s") << qint64(119) << false << u"Activo hace unos instantes"_s;
        QTest::newRow("120 s") << qint64(120) << false << u"Activo hace 2 minutos"_s;
        QTest::newRow("59 min") << 59 * kMinute << false << u"Activo hace 59 minutos"_s;
        QTest::newRow("60 min") << 60 * kMinute << false << u"Activo hace 1 hora"_s;
        QTest::newRow("2 h") << 2 * kHour << false << u"Activo hace 2 horas"_s;
        QTest::newRow("23 h 59 min") << kDay - kMinute << false << u"Activo hace 23 horas"_s;
        // One day is written as a number here, where ProfileScreen's wording for the same age is
        // "Ayer"; the two formatters keep separate texts.
        QTest::newRow("25 h") << 25 * kHour << false << u"Activo hace 1 día"_s;
        QTest::newRow("6 days 23 h") << 7 * kDay - kHour << false << u"Activo hace 6 días"_s;
        QTest::newRow("7 days, padded") << 7 * kDay << false << u"Última actividad: 03/03/2025"_s;
        // Being the current device wins over the age: 40 days would otherwise be shown as a date.
        QTest::newRow("this device, long ago") << 40 * kDay << true << u"En uso ahora"_s;
        QTest::newRow("this device, just now") << qint64(0) << true << u"En uso ahora"_s;
    }

    void lastActive() {
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, current);
        QFETCH(QString, expected);
        UserDevice device;
        device.lastActive = kNow.addSecs(-ageSeconds);
        device.isCurrent = current;
        QCOMPARE(device.formattedLastActive(kNow), expected);
    }

    void lastActivePadsDayAndMonth() {
        UserDevice device;
        // Twenty days later is past the week of relative texts, so the date form is used, and
        // 05/03 shows both the padding and the day-first order.
        device.lastActive = QDateTime(QDate(2025, 3, 5), QTime(9, 0));
        QCOMPARE(device.formattedLastActive(device.lastActive.addDays(20)),
                 u"Última actividad: 05/03/2025"_s);
    }

    void deviceTypes_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("linkLabel");
        QTest::newRow("tv") << u"tv"_s << u"Smart TV"_s << u"tv"_s << u"Smart TV"_s;
        QTest::newRow("tablet") << u"tablet"_s << u"Tablet"_s << u"tablet"_s << u"Tablet"_s;
        QTest::newRow("mobile") << u"mobile"_s << u"Teléfono Móvil"_s << u"smartphone"_s
                                << u"Teléfono Móvil"_s;
        QTest::newRow("desktop") << u"desktop"_s << u"Computadora"_s << u"laptop"_s
                                 << u"Computadora"_s;
        // A browser has its own label and icon, but "web" is not one of the types offered when
        // linking, so its link label falls back to "Computadora".
        QTest::newRow("web") << u"web"_s << u"Navegador Web"_s << u"globe"_s << u"Computadora"_s;
        // A type the code does not know must still give a usable label, icon and link label, since
        // the type is free text.
        QTest::newRow("unknown") << u"fridge"_s << u"Dispositivo"_s << u"monitor"_s
                                 << u"Computadora"_s;
        QTest::newRow("missing (read as other)")
            << u"other"_s << u"Dispositivo"_s << u"monitor"_s << u"Computadora"_s;
    }

    void deviceTypes() {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QFETCH(QString, linkLabel);
        UserDevice device;
        device.deviceType = type;
        QCOMPARE(device.typeLabel(), label);
        QCOMPARE(device.typeIcon(), icon);
        QCOMPARE(UserDevice::linkLabel(type), linkLabel);
    }

    void theLinkChipsAreTheFourTypesInOrder() {
        const QVariantList chips = LinkedDevices::linkTypes();
        QStringList types;
        for (const QVariant &chip : chips)
            types.append(chip.toMap().value(u"type"_s).toString());
        // Comparing the whole lists fixes the order and the number of the chips as well as their
        // types.
        QCOMPARE(types, (QStringList{u"tv"_s, u"tablet"_s, u"mobile"_s, u"desktop"_s}));
    }

    void watchlistColumns_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("820") << 820.0 << 5;
        // Both limits are inclusive at the lower end: 700 already has five columns and 699 has
        // four, and likewise 450 has four and 449 three.
        QTest::newRow("700") << 700.0 << 5;
        QTest::newRow("699") << 699.0 << 4;
        QTest::newRow("450") << 450.0 << 4;
        QTest::newRow("449") << 449.0 << 3;
        QTest::newRow("300") << 300.0 << 3;
    }

    void watchlistColumns() {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QCOMPARE(ProfileScreen::watchlistColumns(width), columns);
    }

    void progressPercent_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("percent");
        // 99.9 percent is cut to 99, so an entry that is not quite finished is not shown as 100.
        QTest::newRow("0.999") << qint64(999) << qint64(1000) << 99;
        // 0.29 × 100 is 28.999… in floating point.
        QTest::newRow("29 %") << qint64(29) << qint64(100) << 29;
        QTest::newRow("finished") << qint64(1000) << qint64(1000) << 100;
        // 1500 of 1000 would be 150 percent; the result is capped at 100.
        QTest::newRow("past the end") << qint64(1500) << qint64(1000) << 100;
        // With a duration of zero there is nothing to divide by, and the answer is 0 whatever the
        // position.
        QTest::newRow("unknown duration") << qint64(5000) << qint64(0) << 0;
    }

    void progressPercent() {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(int, percent);
        WatchHistoryItem entry;
        entry.positionMillis = position;
        entry.durationMillis = duration;
        QCOMPARE(ProfileScreen::progressPercent(entry), percent);
    }

    void historyDetailJoinsProgressAndAge() {
        WatchHistoryItem entry;
        // 42,500 of 100,000 is 42.5 percent, which is cut to 42 in the joined text.
        entry.positionMillis = 42'500;
        entry.durationMillis = 100'000;
        entry.updatedAt = kNow.addSecs(-5 * kMinute);
        QCOMPARE(ProfileScreen::historyDetail(entry, kNow), u"42% completado • Hace 5 min"_s);
    }

    void codeInput_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("lower case") << u"zen-ab12"_s << u"ZEN-AB12"_s;
        QTest::newRow("only the code") << u"ab12"_s << u"AB12"_s;
        // Eight characters are kept, the prefix "ZEN-" and four more, so "345" is dropped from the
        // end.
        QTest::newRow("too long") << u"ZEN-AB12345"_s << u"ZEN-AB12"_s;
    }

    void codeInput() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(LinkedDevices::normaliseCodeInput(typed), kept);
        LinkedDevices devices;
        // The setter has to apply the same rule as the static function, so the field never holds
        // the raw typed text.
        devices.setLinkCode(typed);
        QCOMPARE(devices.linkCode(), kept);
    }

    void revealOffsetKeepsTheFocusedControlOnScreen_data() {
        QTest::addColumn<qreal>("contentY");
        QTest::addColumn<qreal>("itemTop");
        QTest::addColumn<qreal>("expected");
        // A view 500 high over 2000 of content, a 40 high control, 24 of margin.
        QTest::newRow("already shown") << 100.0 << 300.0 << 100.0;
        // The control ends at 900 + 40, and with the margin at 964; taking off the view's 500
        // gives 464, the smallest scroll that shows it whole.
        QTest::newRow("below") << 0.0 << 900.0 << 464.0;
        // The control lies above the view, so its top less the margin becomes the new offset: 500
        // - 24 = 476.
        QTest::newRow("above") << 800.0 << 500.0 << 476.0;
        // 10 - 24 would be -14; the offset does not go below 0.
        QTest::newRow("near the top") << 300.0 << 10.0 << 0.0;
        // 1990 + 40 + 24 - 500 is 1554, but the content ends at 2000, so the offset stops at 2000
        // - 500 = 1500.
        QTest::newRow("near the end") << 0.0 << 1990.0 << 1500.0;
    }

    void revealOffsetKeepsTheFocusedControlOnScreen() {
        QFETCH(qreal, contentY);
        QFETCH(qreal, itemTop);
        QFETCH(qreal, expected);
        QCOMPARE(ProfileScreen::revealOffset(contentY, 500, 2000, itemTop, 40, 24), expected);
    }
};

// This main creates a QCoreApplication, so no window system is needed to run the tests.
QTEST_GUILESS_MAIN(TestProfileRules)
#include "tst_ProfileRules.moc"
