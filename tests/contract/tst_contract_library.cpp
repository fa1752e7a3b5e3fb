// Each profile's watch history and watchlist kept by zentu-devserver: entries come back with
// every field the client reads, newest first, one per title; removal keys that are whole
// stream addresses or odd identifiers stay one key; profiles and accounts stay apart.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "DevServerProcess.h"
#include "RecordFields.h"
#include "TaskWaiting.h"

#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// The kind of a catalogue part address, as the service hands them out.
QString kindOf(const QString &address) {
    // Tested first and as a prefix, so only the relative form counts as a download; with a host in
    // front, the address would fall through to the checks below.
    if (address.startsWith(u"/dl?token="))
        return u"download"_s;
    if (address.contains(u"/c/"))
        return u"telegram"_s;
    // Everything else lands here, even the empty string that value(0) gives for a title without
    // parts.
    return u"stream"_s;
}

} // namespace

// Drives the real client against one local server process that lives for the whole run, so stored
// data outlasts each test. initTestCase() starts the server, points the client at it and picks
// sample titles from its catalogue; init() then empties both demo profiles before every test and
// data row. Tests build entries with entryFor(), write them through the service, and read them
// back with history() or watchlist(). The token held by the environment decides which account a
// call acts for, so a test that switches it affects every call that follows.
class TestContractLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void historyRoundTrip();
    void historyKeepsOneEntryPerTitle();
    void historyRemoval_data();
    void historyRemoval();
    void historyClearTouchesOneProfile();
    void watchlistRoundTrip();
    void watchlistRemoval_data();
    void watchlistRemoval();
    void anotherAccountCannotReach_data();
    void anotherAccountCannotReach();

private:
    ApiService *api() const { return ApiService::instance(); }
    WatchHistoryItem entryFor(const MediaItem &item, int part, qint64 position) const;
    // Waits for the asynchronous call and returns its list. A refused read also ends as an empty
    // list, so emptiness alone does not show that nothing is stored.
    QList<WatchHistoryItem> history(const QString &profileId) const {
        return waitForTask(api()->getProfileHistory(profileId));
    }
    QList<MediaItem> watchlist(const QString &profileId) const {
        return waitForTask(api()->getProfileWatchlist(profileId));
    }

    DevServerProcess m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    // The first profile of the demo account, where nearly all writes go; m_leo is the second, used
    // to show that changes do not spill over.
    QString m_ana;
    QString m_leo;
    // Tests index this list directly up to 4, which the size check in initTestCase() allows for.
    QList<MediaItem> m_movies;
    MediaItem m_series; // merged from one entry per season
    MediaItem m_anime;
    // Keyed by the kind of the first part only, the same part that historyRemoval() saves.
    QHash<QString, MediaItem> m_byAddressKind; // a title with parts of that kind
};

void TestContractLibrary::initTestCase() {
    // The server has to be up before anything else, because its address and tokens are read from
    // it below. A failed check here ends the whole run without executing the tests.
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(15));
    ApiConstantsTesting::setBaseUrl(m_server.baseUrl());
    m_env->setToken(m_server.demoToken());

    const QList<AccountProfile> profiles = waitForTask(api()->getProfiles());
    QVERIFY(profiles.size() >= 2);
    m_ana = profiles[0].id;
    m_leo = profiles[1].id;

    m_movies = waitForTask(api()->getContents(u"movie"_s, 100, false));
    for (const MediaItem &item : waitForTask(api()->getContents(u"series"_s, 100, false))) {
        // The empty-id test keeps the first match: once m_series is filled, later shows with
        // several seasons are passed over.
        if (item.seasons && item.seasons->size() > 1 && m_series.id.isEmpty())
            m_series = item;
    }
    // value(0) yields a default item when the list is empty, which the id check below then
    // catches, where an index would assert.
    m_anime = waitForTask(api()->getContents(u"anime"_s, 1, false)).value(0);
    // insert() replaces an earlier value, so the last movie of each kind is the one kept.
    for (const MediaItem &movie : m_movies)
        m_byAddressKind.insert(kindOf(movie.partesOrEmpty().value(0)), movie);
    QVERIFY(m_movies.size() > 5);
    QVERIFY(!m_series.id.isEmpty());
    QVERIFY(!m_anime.id.isEmpty());
    // Download, telegram and stream must each be the first part of some movie, or the rows of
    // historyRemoval() would run on a default item.
    QCOMPARE(m_byAddressKind.size(), 3);
}

void TestContractLibrary::init() {
    // Comes before the clean-up because anotherAccountCannotReach() works with the guest token,
    // and a check failing midway there would leave it set; the demo profiles could then not be
    // emptied.
    m_env->setToken(m_server.demoToken());
    for (const QString &profile : {m_ana, m_leo}) {
        // A failed check in init() skips the test itself, so no test runs on top of leftovers.
        QVERIFY(waitForTask(api()->clearProfileHistory(profile)));
        // The watchlist is emptied title by title. The loop walks a list already fetched, so the
        // removals do not disturb it.
        for (const MediaItem &item : watchlist(profile))
            QVERIFY(waitForTask(api()->removeFromProfileWatchlist(profile, item.id)));
    }
}

void TestContractLibrary::cleanupTestCase() {
    m_env.reset();
    m_server.stop();
}

// Builds the entry a device would save for one part of a title. `part` counts from zero, while the
// episode label counts from one: part 1 becomes "Episodio 2". Movies get no episode title. The
// part must exist, since value() would otherwise give an empty address without complaint.
WatchHistoryItem TestContractLibrary::entryFor(const MediaItem &item, int part,
                                               qint64 position) const {
    WatchHistoryItem entry;
    entry.mediaId = item.id;
    entry.title = item.title;
    entry.type = item.type;
    entry.imageUrl = item.imageUrl;
    entry.bannerUrl = item.bannerUrl;
    if (item.isSeriesLike())
        entry.episodeTitle = u"Episodio %1"_s.arg(part + 1);
    entry.rawUrl = item.partesOrEmpty().value(part);
    // The position also shifts updatedAt by its whole seconds: 125'500 adds 125, turning
    // 21:30:05.250 into 21:32:10.250. The odd 250 milliseconds remain, so a server that cut the
    // time to seconds would be noticed.
    entry.positionMillis = position;
    entry.durationMillis = 1'500'000;
    entry.genres = item.genres;
    // Local time with milliseconds, as the device writes it.
    entry.updatedAt = QDateTime(QDate(2026, 11, 2), QTime(21, 30, 5, 250)).addSecs(position / 1000);
    return entry;
}

void TestContractLibrary::historyRoundTrip() {
    // This entry lacks both images and genres, to check that absent fields come back absent and
    // not as some filler value.
    WatchHistoryItem bare = entryFor(m_movies[0], 0, 61'000);
    bare.imageUrl.reset();
    bare.bannerUrl.reset();
    bare.genres.clear();
    // Save order and updatedAt order differ on purpose: the anime entry is saved last but bears
    // the earliest time, 21:30:07.250. Since it is expected first, "newest" means last saved, not
    // latest updatedAt.
    const QList<WatchHistoryItem> saved = {bare, entryFor(m_series, 1, 125'500),
                                           entryFor(m_anime, 0, 2'001)};
    for (const WatchHistoryItem &entry : saved)
        QVERIFY(waitForTask(api()->saveProfileHistory(m_ana, entry)));

    // Newest first, every field as the device wrote it.
    const QList<WatchHistoryItem> read = history(m_ana);
    // Guards the indexing below, which would run past the end of `saved` if extra entries came
    // back.
    QCOMPARE(read.size(), saved.size());
    for (int i = 0; i < read.size(); ++i) {
        // Walks `saved` backwards: with three entries, read[0] is compared with saved[2] and
        // read[2] with saved[0].
        const WatchHistoryItem &expected = saved[saved.size() - 1 - i];
        // The single-field checks come before the whole comparison so that a failure names the
        // field and prints both values; operator== alone would only report false.
        QCOMPARE(read[i].mediaId, expected.mediaId);
        QCOMPARE(read[i].rawUrl, expected.rawUrl);
        QCOMPARE(read[i].episodeTitle, expected.episodeTitle);
        QCOMPARE(read[i].imageUrl, expected.imageUrl);
        QCOMPARE(read[i].genres, expected.genres);
        QCOMPARE(read[i].positionMillis, expected.positionMillis);
        QCOMPARE(read[i].updatedAt, expected.updatedAt);
        QVERIFY(read[i] == expected);
    }
}

void TestContractLibrary::historyKeepsOneEntryPerTitle() {
    QVERIFY(waitForTask(api()->saveProfileHistory(m_ana, entryFor(m_series, 0, 300'000))));
    QVERIFY(waitForTask(api()->saveProfileHistory(m_ana, entryFor(m_movies[1], 0, 40'000))));
    // The next episode of the same show replaces the one before, and comes first.
    const WatchHistoryItem next = entryFor(m_series, 1, 5'000);
    // This save has the smallest position and so the earliest updatedAt of the three, yet it must
    // replace the show's entry and move it ahead of the movie.
    QVERIFY(waitForTask(api()->saveProfileHistory(m_ana, next)));
    const QList<WatchHistoryItem> read = history(m_ana);
    QCOMPARE(fieldOf(read, &WatchHistoryItem::rawUrl),
             (QStringList{next.rawUrl, m_movies[1].partesOrEmpty().value(0)}));
    QVERIFY(read.first() == next);
}

void TestContractLibrary::historyRemoval_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("byAddress");
    QTest::addColumn<bool>("withMediaId");
    // Three ways to remove for each of three kinds make nine rows. Removing by title id from an
    // entry without one is left out, as the key would be empty.
    for (const QString &kind : {u"stream"_s, u"telegram"_s, u"download"_s}) {
        QTest::addRow("by title id, %s address", qPrintable(kind)) << kind << false << true;
        QTest::addRow("by %s address", qPrintable(kind)) << kind << true << true;
        QTest::addRow("by %s address, no title id", qPrintable(kind)) << kind << true << false;
    }
}

void TestContractLibrary::historyRemoval() {
    QFETCH(QString, kind);
    QFETCH(bool, byAddress);
    QFETCH(bool, withMediaId);
    WatchHistoryItem target = entryFor(m_byAddressKind.value(kind), 0, 90'000);
    if (!withMediaId)
        target.mediaId.clear();
    // Confirms that the lookup found a title of the wanted kind; a missing download or telegram
    // title would give an empty address, which counts as stream.
    QCOMPARE(kindOf(target.rawUrl), kind);
    // Picks a movie other than the target. With the same title, the one-entry-per-title rule would
    // merge the two saves and the size check would see 1, not 2.
    const MediaItem &other =
        m_movies[0].id == m_byAddressKind.value(kind).id ? m_movies[1] : m_movies[0];
    const WatchHistoryItem bystander = entryFor(other, 0, 30'000);
    QVERIFY(waitForTask(api()->saveProfileHistory(m_ana, bystander)));
    QVERIFY(waitForTask(api()->saveProfileHistory(m_ana, target)));
    QCOMPARE(history(m_ana).size(), 2);

    // Whole addresses are full of "/", "?", "&" and ":": they must arrive as one key.
    const QString key = byAddress ? target.rawUrl : target.mediaId;
    QVERIFY(waitForTask(api()->removeFromProfileHistory(m_ana, key)));
    // Comparing the address of what remains shows that the right entry went, which a count of 1
    // would not.
    QCOMPARE(fieldOf(history(m_ana), &WatchHistoryItem::rawUrl), QStringList{bystander.rawUrl});
}

void TestContractLibrary::historyClearTouchesOneProfile() {
    QVERIFY(waitForTask(api()->saveProfileHistory(m_ana, entryFor(m_movies[0], 0, 50'000))));
    QVERIFY(waitForTask(api()->saveProfileHistory(m_leo, entryFor(m_movies[2], 0, 70'000))));
    QCOMPARE(history(m_ana).size(), 1);
    QCOMPARE(fieldOf(history(m_leo), &WatchHistoryItem::rawUrl),
             QStringList{m_movies[2].partesOrEmpty().value(0)});

    QVERIFY(waitForTask(api()->clearProfileHistory(m_ana)));
    QVERIFY(history(m_ana).isEmpty());
    QCOMPARE(history(m_leo).size(), 1);
}

void TestContractLibrary::watchlistRoundTrip() {
    // The iterator points into m_movies, so that list must stay unchanged until the end of this
    // test.
    const auto withQualities = std::find_if(m_movies.cbegin(), m_movies.cend(),
                                            [](const MediaItem &m) { return m.hasQualities(); });
    QVERIFY(withQualities != m_movies.cend());
    const QList<MediaItem> added = {*withQualities, m_series, m_anime};
    for (const MediaItem &item : added)
        QVERIFY(waitForTask(api()->addToProfileWatchlist(m_ana, item)));

    // Newest first; a title keeps its seasons, parts and quality map.
    const QList<MediaItem> read = watchlist(m_ana);
    // Fixes both count and order first, so the indexes 0 to 2 used next are known to exist.
    QCOMPARE(fieldOf(read, &MediaItem::id),
             (QStringList{m_anime.id, m_series.id, withQualities->id}));
    QVERIFY(read[1] == m_series);
    QCOMPARE(read[1].seasons->size(), m_series.seasons->size());
    QVERIFY(read[2] == *withQualities);
    QCOMPARE(read[2].qualityNames(), withQualities->qualityNames());
    QVERIFY(read[0] == m_anime);

    // Adding a title again moves it to the front without a second copy.
    QVERIFY(waitForTask(api()->addToProfileWatchlist(m_ana, *withQualities)));
    QCOMPARE(fieldOf(watchlist(m_ana), &MediaItem::id),
             (QStringList{withQualities->id, m_anime.id, m_series.id}));
    QVERIFY(watchlist(m_leo).isEmpty());
}

void TestContractLibrary::watchlistRemoval_data() {
    QTest::addColumn<QString>("id");
    // An empty id tells watchlistRemoval() to keep the movie's own identifier.
    QTest::newRow("catalogue identifier") << QString();
    // Sent unencoded, the slash would split the path, and "?" and "#" would cut the key short.
    QTest::newRow("slash, query and fragment") << u"a/b?c=d&e#f"_s;
    // Holds text that already looks encoded. Decoding once too often would give "50% de /
    // descuento", which matches no stored id.
    QTest::newRow("percent signs") << u"50%25 de %2F descuento"_s;
    QTest::newRow("non-ASCII and spaces") << u"película ñandú 東京"_s;
    // A decoder that applies form rules would turn each plus into a space.
    QTest::newRow("plus and colon") << u"zentu://c++:1"_s;
}

void TestContractLibrary::watchlistRemoval() {
    QFETCH(QString, id);
    MediaItem target = m_movies[3];
    if (!id.isEmpty())
        target.id = id;
    QVERIFY(waitForTask(api()->addToProfileWatchlist(m_ana, target)));
    // Added second, so it is listed ahead of the target, and it must survive the removal.
    QVERIFY(waitForTask(api()->addToProfileWatchlist(m_ana, m_movies[4])));
    QCOMPARE(fieldOf(watchlist(m_ana), &MediaItem::id), (QStringList{m_movies[4].id, target.id}));

    QVERIFY(waitForTask(api()->removeFromProfileWatchlist(m_ana, target.id)));
    QCOMPARE(fieldOf(watchlist(m_ana), &MediaItem::id), QStringList{m_movies[4].id});
}

void TestContractLibrary::anotherAccountCannotReach_data() {
    QTest::addColumn<QString>("operation");
    // Each row name is also the value that the test's if-chain compares, so the two must be
    // spelled alike. The chain's last branch takes whatever is left: a new operation without its
    // own branch would run as a watchlist removal.
    for (const char *operation : {"get history", "save history", "remove history", "clear history",
                                  "get watchlist", "add to watchlist", "remove from watchlist"})
        QTest::newRow(operation) << QString::fromLatin1(operation);
}

void TestContractLibrary::anotherAccountCannotReach() {
    QFETCH(QString, operation);
    const WatchHistoryItem entry = entryFor(m_movies[0], 0, 45'000);
    QVERIFY(waitForTask(api()->saveProfileHistory(m_ana, entry)));
    QVERIFY(waitForTask(api()->addToProfileWatchlist(m_ana, m_movies[0])));
    // Both lists are captured under the demo token, before the switch, as the reference for the
    // closing comparison.
    const QList<WatchHistoryItem> historyBefore = history(m_ana);
    const QList<MediaItem> watchlistBefore = watchlist(m_ana);

    // The guest knows the demo profile's identifier (it is no secret) but not its token.
    m_env->setToken(m_server.guestToken());
    // Reads are expected to come back empty and writes to report false. The save and add cases use
    // a different movie, so a write that got through would show as an extra entry; the removals
    // name a title that is really there.
    if (operation == u"get history")
        QVERIFY(history(m_ana).isEmpty());
    else if (operation == u"save history")
        QVERIFY(!waitForTask(api()->saveProfileHistory(m_ana, entryFor(m_movies[1], 0, 9'000))));
    else if (operation == u"remove history")
        QVERIFY(!waitForTask(api()->removeFromProfileHistory(m_ana, entry.mediaId)));
    else if (operation == u"clear history")
        QVERIFY(!waitForTask(api()->clearProfileHistory(m_ana)));
    else if (operation == u"get watchlist")
        QVERIFY(watchlist(m_ana).isEmpty());
    else if (operation == u"add to watchlist")
        QVERIFY(!waitForTask(api()->addToProfileWatchlist(m_ana, m_movies[1])));
    else
        QVERIFY(!waitForTask(api()->removeFromProfileWatchlist(m_ana, m_movies[0].id)));

    // The guest's own profile is reachable, and has none of it.
    const QString guestProfile = waitForTask(api()->getProfiles()).value(0).id;
    QVERIFY(!guestProfile.isEmpty());
    QVERIFY(history(guestProfile).isEmpty());
    QVERIFY(watchlist(guestProfile).isEmpty());

    // The owner's token is needed again for the lists to be readable. Comparing them with the
    // earlier copies catches a write that reported failure but still took effect.
    m_env->setToken(m_server.demoToken());
    QVERIFY(history(m_ana) == historyBefore);
    QVERIFY(watchlist(m_ana) == watchlistBefore);
}

QTEST_GUILESS_MAIN(TestContractLibrary)
#include "tst_contract_library.moc"
