// Reading and writing the account and history records, and the date rule they share.
#include "AccountProfile.h"
#include "JsonFields.h"
#include "JsonTesting.h"
#include "UserDevice.h"
#include "UserProfile.h"
#include "WatchHistoryItem.h"

#include <QTest>

#include <limits>

#include <nlohmann/json.hpp>

using namespace zentu;
using zentu::test::keysOf;
using zentu::test::parse;
using Json = nlohmann::ordered_json;

// Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row, so the
// two must be renamed together. Most rows carry JSON as raw text, which lets one column hold
// numbers, strings, lists or null.
class TestAccountRecords : public QObject {
    Q_OBJECT

private slots:
    void userProfile();
    void userDevice();
    void parseDate_data();
    void parseDate();
    void accountProfile_data();
    void accountProfile();
    void accountProfileRoundTrip();
    void watchHistoryItem();
    void watchHistoryItemUnreadable_data();
    void watchHistoryItemUnreadable();
    void watchHistoryProgress_data();
    void watchHistoryProgress();
    void watchHistoryHugeNumbers_data();
    void watchHistoryHugeNumbers();
};

void TestAccountRecords::userProfile() {
    // An object without keys is a valid profile: the first name gets its fallback, the username
    // stays empty.
    const UserProfile empty = UserProfile::fromJson(Json::object());
    QCOMPARE(empty.firstName, QStringLiteral("Usuario"));
    QCOMPARE(empty.username, QString());
    const UserProfile p = UserProfile::fromJson(
        parse(R"({"first_name": "Ana", "username": 12, "photo_url": "https://x/a.jpg"})"));
    QCOMPARE(p.firstName, QStringLiteral("Ana"));
    // A number where text is expected is kept as its digits, so 12 becomes "12" rather than the
    // fallback.
    QCOMPARE(p.username, QStringLiteral("12"));
    QCOMPARE(p.photoUrl, QStringLiteral("https://x/a.jpg"));
}

void TestAccountRecords::userDevice() {
    const UserDevice empty = UserDevice::fromJson(Json::object());
    QCOMPARE(empty.deviceName, QStringLiteral("Dispositivo ZENTU"));
    QCOMPARE(empty.deviceType, QStringLiteral("other"));
    QVERIFY(!empty.isCurrent);
    const UserDevice d = UserDevice::fromJson(parse(
        R"({"device_id": 7, "device_name": "Sala", "device_type": "TV", "is_current": true,
            "last_active": 1700000000})"));
    QCOMPARE(d.deviceId, QStringLiteral("7"));
    // The type is stored in lower case, "TV" as "tv", so code that compares it needs one spelling.
    QCOMPARE(d.deviceType, QStringLiteral("tv"));
    QVERIFY(d.isCurrent);
    // 1700000000 is small enough to count as seconds and is multiplied by 1000.
    QCOMPARE(d.lastActive.toMSecsSinceEpoch(), 1700000000000LL);
    QCOMPARE(d.lastActive.timeSpec(), Qt::LocalTime);
}

void TestAccountRecords::parseDate_data() {
    QTest::addColumn<QByteArray>("value");
    // -1 is free to mean "now" because no row expects an instant before 1970.
    QTest::addColumn<qint64>("millis"); // -1: "now"

    QTest::newRow("seconds") << QByteArray("1700000000") << 1700000000000LL;
    QTest::newRow("milliseconds, same instant") << QByteArray("1700000000000") << 1700000000000LL;
    // The limit itself still counts as seconds: 200000000000 is multiplied by 1000. The next row
    // is one higher and is taken unchanged as milliseconds.
    QTest::newRow("threshold is seconds") << QByteArray("200000000000") << 200000000000000LL;
    QTest::newRow("just above is milliseconds") << QByteArray("200000000001") << 200000000001LL;
    // 1700000000.5678 seconds are 1700000000567.8 milliseconds, and the rest is cut off, not
    // rounded to 568.
    QTest::newRow("real seconds, fraction dropped")
        << QByteArray("1700000000.5678") << 1700000000567LL;
    QTest::newRow("iso with zone") << QByteArray(R"("2024-03-01T10:00:00Z")") << 1709287200000LL;
    // 12:00 at +02:00 is 10:00 UTC, so this must give the same instant as the row above.
    QTest::newRow("iso with offset")
        << QByteArray(R"("2024-03-01T12:00:00+02:00")") << 1709287200000LL;
    // Digits inside a string follow the same seconds or milliseconds rule as a bare number.
    QTest::newRow("numeric text") << QByteArray(R"("1700000000")") << 1700000000000LL;
    QTest::newRow("unparsable text") << QByteArray(R"("ayer")") << -1LL;
    QTest::newRow("boolean") << QByteArray("true") << -1LL;
    QTest::newRow("null") << QByteArray("null") << -1LL;
    // Even read as milliseconds this does not fit in 64 bits, so it falls back to the current time
    // instead of being converted.
    QTest::newRow("absurd count") << QByteArray("1e300") << -1LL;
}

void TestAccountRecords::parseDate() {
    QFETCH(QByteArray, value);
    QFETCH(qint64, millis);
    // Kept in a variable because parseDate takes a pointer to it.
    const Json json = Json::parse(value.toStdString());
    // The clock is read on both sides of the call, so a fallback to the current time can be
    // checked without knowing the exact instant.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QDateTime parsed = JsonFields::parseDate(&json);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    // Holds for each row, those with a zone in their text included: the result is shown in local
    // time while its instant stays the same.
    QCOMPARE(parsed.timeSpec(), Qt::LocalTime);
    if (millis < 0) {
        QVERIFY(parsed.toMSecsSinceEpoch() >= before && parsed.toMSecsSinceEpoch() <= after);
    } else {
        QCOMPARE(parsed.toMSecsSinceEpoch(), millis);
    }
}

void TestAccountRecords::accountProfile_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<bool>("isKids");
    QTest::addColumn<qint64>("createdMillis"); // -1: "now"

    QTest::newRow("empty") << QByteArray("{}") << "p_default"
                           << "Usuario"
                           << "horus_gold" << false << -1LL;
    // Only a JSON boolean sets the flag; the text "true" leaves it false. The numeric id still
    // becomes text.
    QTest::newRow("is_kids text is not true")
        << QByteArray(R"({"id": 3, "name": "Leo", "avatar": "nut", "is_kids": "true"})") << "3"
        << "Leo"
        << "nut" << false << -1LL;
    QTest::newRow("full") << QByteArray(
                                 R"({"id": "p1", "name": "Ana", "avatar": "ra", "is_kids": true,
                                           "created_at": "2024-03-01T10:00:00.250Z"})")
                          << "p1"
                          << "Ana"
                          << "ra" << true << 1709287200250LL;
    // A date that cannot be read does not reject the profile; it gets the current time, like a
    // missing one.
    QTest::newRow("unparsable date") << QByteArray(R"({"created_at": "mañana"})") << "p_default"
                                     << "Usuario"
                                     << "horus_gold" << false << -1LL;
}

void TestAccountRecords::accountProfile() {
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, avatar);
    QFETCH(bool, isKids);
    QFETCH(qint64, createdMillis);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const AccountProfile p = AccountProfile::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(p.id, id);
    QCOMPARE(p.name, name);
    QCOMPARE(p.avatar, avatar);
    QCOMPARE(p.isKids, isKids);
    // A fallback date is made after the clock was read, so it cannot lie before that reading.
    if (createdMillis < 0)
        QVERIFY(p.createdAt.toMSecsSinceEpoch() >= before);
    else
        QCOMPARE(p.createdAt.toMSecsSinceEpoch(), createdMillis);
}

void TestAccountRecords::accountProfileRoundTrip() {
    const AccountProfile p = AccountProfile::fromJson(
        parse(R"({"id": "p1", "name": "Ana", "avatar": "ra", "is_kids": true,
                  "created_at": "2024-03-01T10:00:00.250Z"})"));
    const Json written = p.toJson();
    // The JSON type keeps insertion order and the lists are compared in order, so moving a key in
    // toJson fails here.
    QCOMPARE(keysOf(written), (QStringList{"id", "name", "avatar", "is_kids", "created_at"}));
    // The date is written in UTC with a Z and three digits of milliseconds, so the text does not
    // depend on the machine's time zone.
    QCOMPARE(QString::fromStdString(written["created_at"].get<std::string>()),
             QStringLiteral("2024-03-01T10:00:00.250Z"));
    QCOMPARE(AccountProfile::fromJson(written), p);
    // A profile made now (local time) survives too.
    const AccountProfile fresh = AccountProfile::fromJson(Json::object());
    QCOMPARE(AccountProfile::fromJson(fresh.toJson()), fresh);
}

void TestAccountRecords::watchHistoryItem() {
    const auto item = WatchHistoryItem::fromJson(
        parse(R"({"mediaId": "m1", "title": "Dark", "type": "series", "imageUrl": "/i.jpg",
                  "rawUrl": "https://t.me/c/1/2", "positionMillis": 1500.9, "durationMillis": 3600000,
                  "genres": ["Drama", 3], "updatedAt": "2024-03-01T10:00:00.000"})"));
    // Reading can give no item at all, so this check must come before the first access.
    QVERIFY(item);
    // 1500.9 is cut to whole milliseconds, not rounded to 1501.
    QCOMPARE(item->positionMillis, 1500);
    QCOMPARE(item->genres, (QStringList{"Drama", "3"}));
    // A missing banner stays without a value, yet its key is still written below, so the set of
    // keys does not vary.
    QVERIFY(!item->bannerUrl);
    const Json written = item->toJson();
    QCOMPARE(keysOf(written),
             (QStringList{"mediaId", "title", "type", "imageUrl", "bannerUrl", "episodeTitle",
                          "rawUrl", "positionMillis", "durationMillis", "genres", "updatedAt"}));
    // Unlike created_at of a profile, a time that came without a zone goes out without one, digit
    // for digit.
    QCOMPARE(QString::fromStdString(written["updatedAt"].get<std::string>()),
             QStringLiteral("2024-03-01T10:00:00.000"));
    QCOMPARE(WatchHistoryItem::fromJson(written), item);

    // Missing fields are filled in and the item is still readable; this is what sets an empty
    // object apart from the rejected inputs of the next test.
    const auto empty = WatchHistoryItem::fromJson(Json::object());
    QVERIFY(empty);
    QCOMPARE(empty->title, QStringLiteral("Sin título"));
    QCOMPARE(empty->type, QStringLiteral("movie"));
    QCOMPARE(empty->positionMillis, 0);
}

// A field that is present with the wrong kind of value rejects the whole entry, whereas a missing
// position reads as 0.
void TestAccountRecords::watchHistoryItemUnreadable_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("position as text") << QByteArray(R"({"positionMillis": "100"})");
    QTest::newRow("duration as list") << QByteArray(R"({"durationMillis": [1]})");
    QTest::newRow("not an object") << QByteArray(R"([1])");
}

void TestAccountRecords::watchHistoryItemUnreadable() {
    QFETCH(QByteArray, json);
    QVERIFY(!WatchHistoryItem::fromJson(Json::parse(json.toStdString())));
}

void TestAccountRecords::watchHistoryProgress_data() {
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<double>("progress");
    QTest::addColumn<qint64>("remaining");
    QTest::newRow("half") << 50LL << 100LL << 0.5 << 50LL;
    // With no known length the progress is 0 instead of a division by zero, and the remainder is 0
    // instead of -3000.
    QTest::newRow("unknown duration") << 3000LL << 0LL << 0.0 << 0LL;
    // 150 / 100 would be 1.5 and the remainder -50; both are held at their limits.
    QTest::newRow("past the end") << 150LL << 100LL << 1.0 << 0LL;
    // Extremes that a record built in code can hold: no overflow, the largest remainder.
    QTest::newRow("smallest position, largest duration")
        << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max() << 0.0
        << std::numeric_limits<qint64>::max();
}

void TestAccountRecords::watchHistoryProgress() {
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    QFETCH(double, progress);
    QFETCH(qint64, remaining);
    // Filled directly rather than through fromJson, which would already hold the numbers within
    // kMaxMillis and so hide the extremes.
    WatchHistoryItem item;
    item.positionMillis = position;
    item.durationMillis = duration;
    QCOMPARE(item.progress(), progress);
    // For the smallest position and largest duration the plain difference is 2^64 - 1, which does
    // not fit; the result must stop at the largest qint64 instead of wrapping to -1.
    QCOMPARE(item.remainingDuration().count(), remaining);
}

// Hostile or broken numbers from the service are held within range: they used to make the
// entry (and the whole history list with it) unreadable, or overflow what is derived.
void TestAccountRecords::watchHistoryHugeNumbers_data() {
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<qint64>("read");
    constexpr qint64 kMax = WatchHistoryItem::kMaxMillis;
    // Fits an unsigned 64-bit number only; converted straight to a signed one it would turn into
    // -1.
    QTest::newRow("2^64 - 1") << QByteArray("18446744073709551615") << kMax;
    QTest::newRow("1e300") << QByteArray("1e300") << kMax;
    QTest::newRow("-1e300") << QByteArray("-1e300") << -kMax;
    // The lower limit mirrors the upper one, so even the smallest qint64, which has no positive
    // counterpart, is raised to -kMax.
    QTest::newRow("smallest 64-bit number") << QByteArray("-9223372036854775808") << -kMax;
    // The cast is needed because a plain 4000 is an int and would not match the column's type.
    QTest::newRow("within range") << QByteArray("4000.5") << qint64(4000);
}

void TestAccountRecords::watchHistoryHugeNumbers() {
    QFETCH(QByteArray, position);
    QFETCH(qint64, read);
    // The number is pasted in as text, so the parser sees it exactly as the row spells it; a
    // qint64 column could not hold 2^64 - 1 or 1e300.
    const QByteArray json =
        QByteArray(R"({"rawUrl": "r", "durationMillis": 9223372036854775807, "positionMillis": )") +
        position + "}";
    const auto item = WatchHistoryItem::fromJson(parse(json.constData()));
    QVERIFY(item);
    QCOMPARE(item->positionMillis, read);
    QCOMPARE(item->durationMillis, WatchHistoryItem::kMaxMillis);
    // The hardest row is a position of -kMax with a duration of kMax: the difference is twice kMax
    // and must still not wrap below zero.
    QVERIFY(item->remainingDuration().count() >= 0);
    QVERIFY(item->progress() >= 0.0 && item->progress() <= 1.0);
}

// These records need no window system, so the tests run with a core application alone.
QTEST_GUILESS_MAIN(TestAccountRecords)
#include "tst_account_records.moc"
