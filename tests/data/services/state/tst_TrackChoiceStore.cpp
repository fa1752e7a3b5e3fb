// Remembered track choices on a real preferences file: one object per profile, show by
// show, audio and subtitles kept apart, the active profile's key by default, at most 200
// shows (the one changed longest ago goes), and an unreadable stored value read as no
// choices and replaced by the next save.
#include "IsolatedPreferences.h"

#include "AccountProfile.h"
#include "ApiServiceTesting.h"
#include "MemoryTokenStore.h"
#include "ProfileService.h"
#include "TrackChoiceStore.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

TrackChoice language(const QString &code, const QString &variant = {},
                     TrackChoice::Kind kind = TrackChoice::Kind::Plain) {
    TrackChoice choice;
    choice.language = code;
    choice.variant = variant;
    choice.kind = kind;
    return choice;
}

TrackChoice off() {
    TrackChoice choice;
    choice.off = true;
    return choice;
}

void activate(const QString &id) {
    AccountProfile profile;
    profile.id = id;
    ProfileService::instance()->setActiveProfile(profile);
}

// The show ids stored under that key, in their stored order.
QStringList storedShows(const QString &key) {
    const Json json = Json::parse(IsolatedPreferences::read(key).toStdString(), nullptr, false);
    QStringList shows;
    if (!json.is_object())
        return shows;
    for (const auto &item : json.items())
        shows.append(QString::fromStdString(item.key()));
    return shows;
}

} // namespace

class TestTrackChoiceStore : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
        ApiServiceTesting::setTokenStore(std::make_unique<MemoryTokenStore>());
    }

    void init() { m_preferences->reset(); }

    void keys() {
        QCOMPARE(TrackChoiceStore::key(), u"zentu_track_choices_v1"_s);
        activate(u"p1"_s);
        QCOMPARE(TrackChoiceStore::key(), u"zentu_track_choices_v1_p1"_s);
        QCOMPARE(TrackChoiceStore::key(u"p2"_s), u"zentu_track_choices_v1_p2"_s);
    }

    // Each profile and each show has its own choices; audio and subtitles are saved apart.
    void roundTripPerProfile() {
        const TrackChoice latino = language(u"spa"_s, u"latino"_s);
        const TrackChoice sdh = language(u"eng"_s, {}, TrackChoice::Kind::Sdh);
        TrackChoiceStore::saveAudio(u"show-1"_s, latino, u"p1"_s);
        TrackChoiceStore::saveSubtitles(u"show-1"_s, sdh, u"p1"_s);
        TrackChoiceStore::saveSubtitles(u"show-1"_s, off(), u"p2"_s);

        QCOMPARE(TrackChoiceStore::read(u"show-1"_s, u"p1"_s), (ShowTrackChoices{latino, sdh}));
        QCOMPARE(TrackChoiceStore::read(u"show-1"_s, u"p2"_s),
                 (ShowTrackChoices{std::nullopt, off()}));
        QCOMPARE(TrackChoiceStore::read(u"show-2"_s, u"p1"_s), ShowTrackChoices{});
        QCOMPARE(TrackChoiceStore::read(u"show-1"_s, u"p3"_s), ShowTrackChoices{});

        // A new subtitle choice keeps the audio one.
        const TrackChoice forced = language(u"spa"_s, {}, TrackChoice::Kind::Forced);
        TrackChoiceStore::saveSubtitles(u"show-1"_s, forced, u"p1"_s);
        QCOMPARE(TrackChoiceStore::read(u"show-1"_s, u"p1"_s), (ShowTrackChoices{latino, forced}));

        // Without a profile given, the active one's.
        activate(u"p2"_s);
        QCOMPARE(TrackChoiceStore::read(u"show-1"_s), (ShowTrackChoices{std::nullopt, off()}));
        TrackChoiceStore::saveAudio(u"show-1"_s, language(u"jpn"_s));
        QCOMPARE(TrackChoiceStore::read(u"show-1"_s, u"p2"_s).audio, language(u"jpn"_s));
        QCOMPARE(TrackChoiceStore::read(u"show-1"_s, u"p1"_s).audio, latino);

        // Nothing is kept for no show, an empty language or audio "off".
        TrackChoiceStore::saveAudio(QString(), latino, u"p3"_s);
        TrackChoiceStore::saveAudio(u"show-3"_s, off(), u"p3"_s);
        TrackChoiceStore::saveSubtitles(u"show-3"_s, TrackChoice{}, u"p3"_s);
        QVERIFY(!IsolatedPreferences::contains(TrackChoiceStore::key(u"p3"_s)));

        TrackChoiceStore::removeProfile(u"p1"_s);
        QVERIFY(!IsolatedPreferences::contains(TrackChoiceStore::key(u"p1"_s)));
        QCOMPARE(TrackChoiceStore::read(u"show-1"_s, u"p2"_s).audio, language(u"jpn"_s));
    }

    // 200 shows at most: a save moves its show to the end, the front one goes first.
    void boundedToTheShowsChangedLast() {
        const QString key = TrackChoiceStore::key(u"p1"_s);
        for (int i = 0; i < TrackChoiceStore::kMaxShows; ++i)
            TrackChoiceStore::saveAudio(u"s%1"_s.arg(i), language(u"spa"_s), u"p1"_s);
        QCOMPARE(storedShows(key).size(), TrackChoiceStore::kMaxShows);
        // s0 changed again: s1 is now the oldest.
        TrackChoiceStore::saveSubtitles(u"s0"_s, off(), u"p1"_s);
        TrackChoiceStore::saveAudio(u"new"_s, language(u"eng"_s), u"p1"_s);

        const QStringList shows = storedShows(key);
        QCOMPARE(shows.size(), TrackChoiceStore::kMaxShows);
        QVERIFY(!shows.contains(u"s1"_s));
        QCOMPARE(shows.first(), u"s2"_s);
        QCOMPARE(shows.mid(shows.size() - 2), (QStringList{u"s0"_s, u"new"_s}));
        QCOMPARE(TrackChoiceStore::read(u"s0"_s, u"p1"_s),
                 (ShowTrackChoices{language(u"spa"_s), off()}));
        QCOMPARE(TrackChoiceStore::read(u"s1"_s, u"p1"_s), ShowTrackChoices{});
    }

    // Whatever is stored, reading never fails: unreadable parts are no choices, and the
    // next save writes a sound value.
    void unreadableValueReadsEmptyAndIsReplaced_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("keepsOtherShow");
        QTest::newRow("not JSON") << u"{\"show-1\": {\"audio\""_s << false;
        QTest::newRow("an array") << u"[1, 2]"_s << false;
        QTest::newRow("a number") << u"42"_s << false;
        QTest::newRow("empty") << QString(u""_s) << false;
        QTest::newRow("show is a number") << u"{\"show-1\": 5, \"other\": 1}"_s << true;
        QTest::newRow("unknown kind")
            << u"{\"show-1\": {\"audio\": {\"language\": \"spa\", \"kind\": \"loud\"}}}"_s << false;
        QTest::newRow("no language")
            << u"{\"show-1\": {\"subtitles\": {\"kind\": \"sdh\"}}, \"other\": {}}"_s << true;
        QTest::newRow("wrong types")
            << u"{\"show-1\": {\"audio\": {\"language\": 3, \"variant\": [], \"off\": \"yes\"}}}"_s
            << false;
    }
    void unreadableValueReadsEmptyAndIsReplaced() {
        QFETCH(QString, stored);
        QFETCH(bool, keepsOtherShow);
        const QString key = TrackChoiceStore::key(u"p1"_s);
        IsolatedPreferences::write(key, stored);
        QCOMPARE(TrackChoiceStore::read(u"show-1"_s, u"p1"_s), ShowTrackChoices{});

        const TrackChoice castellano = language(u"spa"_s, u"castellano"_s);
        TrackChoiceStore::saveAudio(u"show-1"_s, castellano, u"p1"_s);
        QCOMPARE(TrackChoiceStore::read(u"show-1"_s, u"p1"_s),
                 (ShowTrackChoices{castellano, std::nullopt}));
        // A sound object keeps its other shows.
        QCOMPARE(storedShows(key).contains(u"other"_s), keepsOtherShow);
    }
};

QTEST_GUILESS_MAIN(TestTrackChoiceStore)
#include "tst_TrackChoiceStore.moc"
