// The local rules of the watch history, on a real preferences file: what a save keeps or
// drops, one entry per title, the cap of 30, lookups, the continue-watching filter and how
// an unreadable stored list is treated. No service is reachable here (no token), so the
// mirror calls end at once; they are covered by tst_WatchHistoryMirror.
#include "IsolatedPreferences.h"
#include "RecordFields.h"

#include "ApiServiceTesting.h"
#include "MemoryTokenStore.h"
#include "ProfileService.h"
#include "WatchHistoryService.h"

#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// With this length, 96 % falls at 3,456,000 ms and the last 15 s begin at 3,585,000 ms, so the two
// end limits can be told apart.
constexpr qint64 kHour = 3'600'000;

// Title and image are derived from mediaId, so a test can predict them: "m1" gives "Título m1" and
// "/img/m1.jpg". The banner stays absent on purpose, to show that a missing value is still missing
// after a save.
PlaybackProgress playback(const QString &mediaId, const QString &rawUrl, qint64 position,
                          qint64 duration = kHour) {
    return PlaybackProgress{.mediaId = mediaId,
                            .title = QStringLiteral("Título ") + mediaId,
                            .type = QStringLiteral("series"),
                            .imageUrl = QStringLiteral("/img/") + mediaId + QStringLiteral(".jpg"),
                            .bannerUrl = std::nullopt,
                            .episodeTitle = QStringLiteral("Capítulo 1"),
                            .rawUrl = rawUrl,
                            .positionMillis = position,
                            .durationMillis = duration,
                            .genres = {QStringLiteral("Drama")}};
}

// Writes the stored list by hand, past saveProgress, so a test can choose the dates and use
// positions that a save would refuse. Ids count from 0 in the order given (m0, m1, ...). The
// duration is fixed at 100,000 ms, so a position divided by 1000 is its percentage.
QString entriesJson(const QList<QPair<qint64, QString>> &positionsAndDates) {
    QString text = QStringLiteral("[");
    int n = 0;
    for (const auto &[position, date] : positionsAndDates) {
        // The comma goes before each element but the first; an empty input gives "[]".
        if (n > 0)
            text += u',';
        // The first arg fills both %1 places. The date goes in last, after two plain numbers that
        // cannot bring in a new % marker.
        text += QStringLiteral(R"({"mediaId":"m%1","rawUrl":"raw%1","positionMillis":%2,)"
                               R"("durationMillis":100000,"updatedAt":"%3"})")
                    .arg(n)
                    .arg(position)
                    .arg(date);
        ++n;
    }
    return text + u']';
}

} // namespace

// All tests share one service object and one preferences file. Qt Test calls init before each test
// function and again before each data row, so no row sees entries saved by another.
class TestWatchHistoryService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void keys_data();
    void keys();
    void saveThresholds_data();
    void saveThresholds();
    void ignoredSaves_data();
    void ignoredSaves();
    void savedEntryKeepsEveryValue();
    void oneEntryPerTitle_data();
    void oneEntryPerTitle();
    void newestFirstAndCappedAt30();
    void getProgress_data();
    void getProgress();
    void continueWatching();
    void derivedValues_data();
    void derivedValues();
    void unreadableListReadsEmptyAndIsOverwritten_data();
    void unreadableListReadsEmptyAndIsOverwritten();
    void removeAndClearTouchOnlyTheActiveList();

private:
    // Created in initTestCase and kept until the test object goes.
    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Borrowed from WatchHistoryService::instance(); this class never deletes it.
    WatchHistoryService *m_history = nullptr;
};

// The isolated preferences and the token store are put in place before the service is first asked
// for, so nothing it does here can start from the user's own settings.
void TestWatchHistoryService::initTestCase() {
    m_preferences = std::make_unique<IsolatedPreferences>();
    QVERIFY(m_preferences->isValid());
    // The store is left empty, which is what makes the mirror calls end at once.
    ApiServiceTesting::setTokenStore(std::make_unique<MemoryTokenStore>());
    m_history = WatchHistoryService::instance();
}

void TestWatchHistoryService::init() {
    m_preferences->reset();
}

// The columns tell null from empty: a null text means "not set", while the literal "" becomes an
// empty but non-null QString and is a real value.
void TestWatchHistoryService::keys_data() {
    QTest::addColumn<QString>("active");
    // A null text: no identifier given.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no profile") << QString() << QString() << "zentu_watch_history_v1";
    QTest::newRow("active profile") << "p1" << QString() << "zentu_watch_history_v1_p1";
    // Both identifiers are present here, so the expected p2 shows that the argument is preferred
    // to the active profile.
    QTest::newRow("given profile wins") << "p1"
                                        << "p2"
                                        << "zentu_watch_history_v1_p2";
    // An empty identifier that was given does not fall back to p1; it selects the key without a
    // suffix.
    QTest::newRow("given empty is bare") << "p1"
                                         << ""
                                         << "zentu_watch_history_v1";
    // A profile is active, but its id is empty: no trailing underscore may appear in the key.
    QTest::newRow("active with empty id") << "" << QString() << "zentu_watch_history_v1";
}

void TestWatchHistoryService::keys() {
    QFETCH(QString, active);
    QFETCH(QString, given);
    QFETCH(QString, expected);
    // Only a null text leaves the profile unset; the "" row does activate a profile, one with an
    // empty id.
    if (!active.isNull()) {
        AccountProfile profile;
        profile.id = active;
        ProfileService::instance()->setActiveProfile(profile);
    }
    // A null column becomes nullopt, which asks for the active profile's key. An empty one stays
    // an engaged optional, or the "given empty is bare" row would test the same case as "active
    // profile".
    const std::optional<QString> givenId =
        given.isNull() ? std::nullopt : std::optional<QString>(given);
    QCOMPARE(WatchHistoryService::_getKey(givenId), expected);

    // Saves land under the active profile's key.
    m_history->saveProgress(playback(u"m1"_s, u"raw1"_s, 10'000));
    QVERIFY(IsolatedPreferences::contains(WatchHistoryService::_getKey()));
    // Reading with the active id, null or empty included, must find the entry, so reading and
    // saving have to build the same key. In the p1/p2 row the entry is looked up under p1, since
    // "given" plays no part in a save.
    QCOMPARE(m_history->getAll(active.isNull() ? QString() : active).size(), 1);
}

// "stored" and "resumable" are separate columns because the limits differ: an entry from 95 % up
// to just under 96 % stays in the history but is not offered for continuing.
void TestWatchHistoryService::saveThresholds_data() {
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("resumable");

    QTest::newRow("1500 ms: too early") << qint64(1500) << kHour << false << false;
    // The lower limit is exclusive: 2000 is refused and 2001 is the first position kept.
    QTest::newRow("2000 ms: still too early") << qint64(2000) << kHour << false << false;
    QTest::newRow("2001 ms") << qint64(2001) << kHour << true << true;
    QTest::newRow("3000 ms") << qint64(3000) << kHour << true << true;
    // 3,452,400 / 3,600,000 = 0.959, which is over the 95 % limit for continuing and under the 96
    // % limit for keeping.
    QTest::newRow("95.9 %: kept, not resumable") << qint64(3'452'400) << kHour << true << false;
    // Exactly 0.96 already counts as finished. 144 s are still left, so it is the percentage that
    // decides here, not the last 15 s.
    QTest::newRow("96 %: finished") << qint64(3'456'000) << kHour << false << false;
    QTest::newRow("within the last 15 s") << qint64(3'586'000) << kHour << false << false;
    // On a 100 s clip the last 15 s come before 96 %.
    QTest::newRow("exactly 15 s before the end")
        << qint64(85'000) << qint64(100'000) << false << false;
    // 15,001 ms remain, one more than the limit, and 84.999 % is under both percentage limits, so
    // the entry is kept and offered.
    QTest::newRow("just before the last 15 s") << qint64(84'999) << qint64(100'000) << true << true;
    // Nothing remains and the position is twice the duration; this counts as finished, not as bad
    // input to be ignored.
    QTest::newRow("past the end") << qint64(200'000) << qint64(100'000) << false << false;
}

// Each row makes three saves. The first two use 60,000 ms, which lies inside the kept range for
// both durations in the table (1.7 % of an hour, 60 % of 100 s), so only the third save depends on
// the row.
void TestWatchHistoryService::saveThresholds() {
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    QFETCH(bool, stored);
    QFETCH(bool, resumable);

    // An earlier part of the same title is always replaced, whatever this save decides.
    m_history->saveProgress(playback(u"m1"_s, u"raw-part1"_s, 60'000, duration));
    m_history->saveProgress(playback(u"other"_s, u"raw-other"_s, 60'000, duration));
    m_history->saveProgress(playback(u"m1"_s, u"raw-part2"_s, position, duration));

    const QList<WatchHistoryItem> entries = m_history->getAll();
    // When the third save is not stored, m1 must be missing altogether: its earlier part has been
    // removed too, and only the other title remains.
    QStringList expected = {u"other"_s};
    if (stored)
        expected.prepend(u"m1"_s);
    QCOMPARE(fieldOf(entries, &WatchHistoryItem::mediaId), expected);
    if (stored) {
        // The address tells the two parts of m1 apart; the media id alone would also match the
        // older entry.
        QCOMPARE(entries.first().rawUrl, u"raw-part2"_s);
        QCOMPARE(entries.first().positionMillis, position);
    }
    // Asking whether m1 is in the row also covers the rows where it was not stored, since the
    // answer is then false.
    QCOMPARE(
        fieldOf(m_history->getContinueWatching(), &WatchHistoryItem::mediaId).contains(u"m1"_s),
        resumable);
}

// These inputs differ from a save that is too early or finished: those still remove the title's
// older entry, while these leave the list as it was.
void TestWatchHistoryService::ignoredSaves_data() {
    QTest::addColumn<QString>("rawUrl");
    QTest::addColumn<qint64>("duration");

    QTest::newRow("no address") << QString() << kHour;
    QTest::newRow("duration 0") << u"raw1"_s << qint64(0);
    QTest::newRow("negative duration") << u"raw1"_s << qint64(-5);
}

void TestWatchHistoryService::ignoredSaves() {
    QFETCH(QString, rawUrl);
    QFETCH(qint64, duration);
    m_history->saveProgress(playback(u"m1"_s, u"raw1"_s, 10'000));
    // The stored text is compared whole, so a changed date or position would show as well as a
    // missing entry.
    const QString before = IsolatedPreferences::read(WatchHistoryService::_getKey());

    // Not even the title's older entry goes: nothing happens at all.
    m_history->saveProgress(playback(u"m1"_s, rawUrl, 20'000, duration));
    QCOMPARE(IsolatedPreferences::read(WatchHistoryService::_getKey()), before);
}

void TestWatchHistoryService::savedEntryKeepsEveryValue() {
    // One millisecond of slack on each side keeps the comparison from failing over a fraction lost
    // when the time is stored as text.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    m_history->saveProgress(playback(u"m1"_s, u"raw1"_s, 123'456));
    const QList<WatchHistoryItem> entries = m_history->getAll();
    QCOMPARE(entries.size(), 1);
    const WatchHistoryItem &entry = entries.first();
    QCOMPARE(entry.mediaId, u"m1"_s);
    QCOMPARE(entry.title, u"Título m1"_s);
    QCOMPARE(entry.type, u"series"_s);
    // value_or gives a missing value a readable text in the failure message, and avoids reading an
    // empty optional.
    QCOMPARE(entry.imageUrl.value_or(u"absent"_s), u"/img/m1.jpg"_s);
    // The absent banner must come back absent, not as an empty text.
    QVERIFY(!entry.bannerUrl);
    QCOMPARE(entry.episodeTitle.value_or(u"absent"_s), u"Capítulo 1"_s);
    QCOMPARE(entry.rawUrl, u"raw1"_s);
    QCOMPARE(entry.positionMillis, qint64(123'456));
    QCOMPARE(entry.durationMillis, kHour);
    QCOMPARE(entry.genres, QStringList{u"Drama"_s});
    QVERIFY(entry.updatedAt >= before);
    QVERIFY(entry.updatedAt <= QDateTime::currentDateTime().addMSecs(1));

    // Stored as a JSON list of the entries' JSON form.
    const QString stored = IsolatedPreferences::read(WatchHistoryService::_getKey());
    // This fixes the form as well as the content: compact JSON, with mediaId first and title
    // second.
    QVERIFY2(stored.startsWith(u"[{\"mediaId\":\"m1\",\"title\""), qPrintable(stored));
}

// Two entries clash when they share a non-empty title id or an address; either one is enough for
// the newer to replace the older.
void TestWatchHistoryService::oneEntryPerTitle_data() {
    QTest::addColumn<QString>("secondMediaId");
    QTest::addColumn<QString>("secondRawUrl");
    QTest::addColumn<QStringList>("expectedRawUrls");

    QTest::newRow("next episode replaces the previous one")
        << u"series1"_s << u"ep3"_s << QStringList{u"ep3"_s};
    QTest::newRow("same part again") << u"series1"_s << u"ep2"_s << QStringList{u"ep2"_s};
    // The title ids differ, so only the shared address ep2 can remove the first entry.
    QTest::newRow("same address under another title")
        << u"series2"_s << u"ep2"_s << QStringList{u"ep2"_s};
    QTest::newRow("another title") << u"series2"_s << u"ep9"_s << QStringList{u"ep9"_s, u"ep2"_s};
    QTest::newRow("empty title ids do not match each other")
        << QString() << u"ep9"_s << QStringList{u"ep9"_s, u"ep2"_s};
}

void TestWatchHistoryService::oneEntryPerTitle() {
    QFETCH(QString, secondMediaId);
    QFETCH(QString, secondRawUrl);
    QFETCH(QStringList, expectedRawUrls);
    // In the row with an empty second id the first must be empty as well; otherwise the two would
    // differ anyway and the row would prove nothing.
    const QString firstMediaId = secondMediaId.isEmpty() ? QString() : u"series1"_s;

    m_history->saveProgress(playback(firstMediaId, u"ep2"_s, 50'000));
    m_history->saveProgress(playback(secondMediaId, secondRawUrl, 60'000));
    QStringList rawUrls;
    for (const WatchHistoryItem &entry : m_history->getAll())
        rawUrls.append(entry.rawUrl);
    QCOMPARE(rawUrls, expectedRawUrls);
}

// With 31 saves and room for 30, the oldest, m1, falls off the end, which leaves m31 down to m2.
void TestWatchHistoryService::newestFirstAndCappedAt30() {
    for (int i = 1; i <= 31; ++i)
        m_history->saveProgress(playback(u"m%1"_s.arg(i), u"raw%1"_s.arg(i), 10'000));
    const QList<WatchHistoryItem> entries = m_history->getAll();
    QCOMPARE(entries.size(), WatchHistoryService::kMaxEntries);
    QCOMPARE(entries.first().mediaId, u"m31"_s);
    QCOMPARE(entries.last().mediaId, u"m2"_s);

    // Watching an old title again brings it back to the front.
    m_history->saveProgress(playback(u"m5"_s, u"raw5"_s, 20'000));
    const QList<WatchHistoryItem> after = m_history->getAll();
    // m5 was already in the list, so its old entry goes before the new one is counted: 29 + 1 =
    // 30, and m2 is not pushed out.
    QCOMPARE(after.size(), 30);
    QCOMPARE(after.first().mediaId, u"m5"_s);
    QCOMPARE(after.last().mediaId, u"m2"_s);
}

// Expected addresses refer to the three entries saved in getProgress; a null one means that
// nothing may be found.
void TestWatchHistoryService::getProgress_data() {
    QTest::addColumn<QString>("rawUrl");
    QTest::addColumn<QString>("mediaId");
    QTest::addColumn<QString>("expectedRawUrl");

    QTest::newRow("by address") << u"raw-b"_s << u"unrelated"_s << u"raw-b"_s;
    // Address and title point to different entries here, b and a, so the result shows which is
    // tried first.
    QTest::newRow("address wins over title") << u"raw-b"_s << u"a"_s << u"raw-b"_s;
    // The title is the fallback: the caller gets the old entry with its old address, raw-a.
    QTest::newRow("by title when the address changed") << u"raw-new"_s << u"a"_s << u"raw-a"_s;
    QTest::newRow("not by an empty title id") << u"raw-new"_s << QString() << QString();
    QTest::newRow("nothing matches") << u"raw-new"_s << u"zzz"_s << QString();
}

void TestWatchHistoryService::getProgress() {
    QFETCH(QString, rawUrl);
    QFETCH(QString, mediaId);
    QFETCH(QString, expectedRawUrl);
    m_history->saveProgress(playback(u"a"_s, u"raw-a"_s, 10'000));
    m_history->saveProgress(playback(u"b"_s, u"raw-b"_s, 10'000));
    // An entry without a title id must not answer a lookup with an empty id.
    m_history->saveProgress(playback(QString(), u"raw-c"_s, 10'000));

    const auto found = m_history->getProgress(rawUrl, mediaId);
    // Checked before the address, so a row expecting nothing fails if an entry is found, and the
    // other way round.
    QCOMPARE(found.has_value(), !expectedRawUrl.isEmpty());
    if (found)
        QCOMPARE(found->rawUrl, expectedRawUrl);
}

// Ids follow the order written: m0 is at 50 %, m2 at 60 % and m4 at 94.999 %, just under the
// limit. Their dates are 2, 4 and 3 January, hence m2, m4, m0. m1 and m3 have the latest dates, so
// they would come first if the filter let them through.
void TestWatchHistoryService::continueWatching() {
    // Stored out of date order: the row sorts by updatedAt, newest first.
    IsolatedPreferences::write(WatchHistoryService::_getKey(),
                               entriesJson({{50'000, u"2026-01-02T10:00:00"_s},
                                            {2'000, u"2026-01-05T10:00:00"_s},
                                            {60'000, u"2026-01-04T10:00:00"_s},
                                            {95'000, u"2026-01-06T10:00:00"_s},
                                            {94'999, u"2026-01-03T10:00:00"_s}}));
    // m1: at 2000 ms exactly; m3: 95 %: neither is offered.
    QCOMPARE(fieldOf(m_history->getContinueWatching(), &WatchHistoryItem::mediaId),
             (QStringList{u"m2"_s, u"m4"_s, u"m0"_s}));

    // A duration of 0 means progress 0: offered once past 2000 ms.
    IsolatedPreferences::write(
        WatchHistoryService::_getKey(),
        uR"([{"mediaId":"z","rawUrl":"r","positionMillis":5000,"durationMillis":0}])"_s);
    // This entry also has no title and no updatedAt, so missing fields must not make the list
    // unreadable.
    QCOMPARE(fieldOf(m_history->getContinueWatching(), &WatchHistoryItem::mediaId),
             QStringList{u"z"_s});
}

void TestWatchHistoryService::derivedValues_data() {
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<double>("progress");
    QTest::addColumn<qint64>("remaining");

    QTest::newRow("a quarter") << qint64(25'000) << qint64(100'000) << 0.25 << qint64(75'000);
    // With a duration of 0 there is nothing to divide by: both values must be 0.
    QTest::newRow("unknown duration") << qint64(5'000) << qint64(0) << 0.0 << qint64(0);
    // 120,000 of 100,000 would be 1.2; progress is held at 1.0 and the remaining time does not go
    // below 0.
    QTest::newRow("past the end") << qint64(120'000) << qint64(100'000) << 1.0 << qint64(0);
    // Progress is held at 0, but the remaining time is plain subtraction: 100,000 - (-10) =
    // 100,010.
    QTest::newRow("negative position") << qint64(-10) << qint64(100'000) << 0.0 << qint64(100'010);
}

void TestWatchHistoryService::derivedValues() {
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    QFETCH(double, progress);
    QFETCH(qint64, remaining);
    // The fields are set directly, without a save, because saveProgress would refuse some of these
    // combinations.
    WatchHistoryItem entry;
    entry.positionMillis = position;
    entry.durationMillis = duration;
    QCOMPARE(entry.progress(), progress);
    QCOMPARE(entry.remainingDuration().count(), remaining);
}

// The list is read as a whole or not at all: one bad element or one field of the wrong type
// empties it.
void TestWatchHistoryService::unreadableListReadsEmptyAndIsOverwritten_data() {
    QTest::addColumn<QString>("stored");

    QTest::newRow("not JSON") << u"[{\"mediaId\": \"m1\""_s;
    QTest::newRow("not a list") << uR"({"mediaId": "m1"})"_s;
    // The first element is well formed, yet it is not rescued.
    QTest::newRow("a non-object element") << uR"([{"mediaId": "m1"}, 7])"_s;
    // A number written as text is not converted.
    QTest::newRow("a position given as text")
        << uR"([{"mediaId": "m1", "positionMillis": "5000", "durationMillis": 9000}])"_s;
    QTest::newRow("a duration given as a list")
        << uR"([{"mediaId": "m1", "positionMillis": 5000, "durationMillis": [1]}])"_s;
}

void TestWatchHistoryService::unreadableListReadsEmptyAndIsOverwritten() {
    QFETCH(QString, stored);
    const QString key = WatchHistoryService::_getKey();
    IsolatedPreferences::write(key, stored);
    QVERIFY(m_history->getAll().isEmpty());
    QVERIFY(m_history->getContinueWatching().isEmpty());
    QVERIFY(!m_history->getProgress(u"raw1"_s, u"m1"_s));

    // The next save starts from an empty list, so m1 is gone for good and only m2 is stored.
    m_history->saveProgress(playback(u"m2"_s, u"raw2"_s, 10'000));
    QCOMPARE(fieldOf(m_history->getAll(), &WatchHistoryItem::mediaId), QStringList{u"m2"_s});
    QVERIFY(IsolatedPreferences::read(key) != stored);
}

void TestWatchHistoryService::removeAndClearTouchOnlyTheActiveList() {
    AccountProfile ana;
    ana.id = u"ana"_s;
    AccountProfile bea;
    bea.id = u"bea"_s;
    ProfileService *profiles = ProfileService::instance();

    // Bea's entry is saved first, so her list already exists while Ana's is being changed.
    profiles->setActiveProfile(bea);
    m_history->saveProgress(playback(u"b1"_s, u"raw-b1"_s, 10'000));
    profiles->setActiveProfile(ana);
    m_history->saveProgress(playback(u"a1"_s, u"raw-a1"_s, 10'000));
    m_history->saveProgress(playback(u"a2"_s, u"raw-a2"_s, 10'000));

    // Removal goes by address, not by media id.
    m_history->removeItem(u"raw-a1"_s);
    QCOMPARE(fieldOf(m_history->getAll(), &WatchHistoryItem::mediaId), QStringList{u"a2"_s});
    // An address that is not in the list leaves it unchanged.
    m_history->removeItem(u"not-there"_s);
    QCOMPARE(fieldOf(m_history->getAll(), &WatchHistoryItem::mediaId), QStringList{u"a2"_s});

    m_history->clearAll();
    QVERIFY(m_history->getAll().isEmpty());
    // Clearing removes the key itself; an empty list is not left behind.
    QVERIFY(!IsolatedPreferences::contains(u"zentu_watch_history_v1_ana"_s));
    // Switching profile switches the list; the other profile's list stays.
    QCOMPARE(fieldOf(m_history->getAll(u"bea"_s), &WatchHistoryItem::mediaId),
             QStringList{u"b1"_s});
    profiles->setActiveProfile(bea);
    QCOMPARE(fieldOf(m_history->getAll(), &WatchHistoryItem::mediaId), QStringList{u"b1"_s});
}

QTEST_GUILESS_MAIN(TestWatchHistoryService)
#include "tst_WatchHistoryService.moc"
