// Remembered audio and subtitle choices against a real libmpv (no video or audio output),
// with the devserver's demo clips as episodes of one show: c1 and c3 carry the same tracks
// in different orders, c2 other ones. A choice made by the sheet or by the A and S keys in
// one episode is selected silently in the next one by what the track is (libmpv confirms
// it), a show whose tracks do not match keeps libmpv's own selection, another profile and a
// movie remember nothing, and a hand pick in the next episode is not undone.
#include "AccountProfile.h"
#include "DevServerClips.h"
#include "DevServerProcess.h"
#include "MpvPlayer.h"
#include "PlayerScreen.h"
#include "PlayerSessionFixture.h"
#include "ProfileService.h"
#include "TrackChoiceStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = PlayerSessionFixture::kPlayTimeout;

void activate(const QString &id) {
    AccountProfile profile;
    profile.id = id;
    ProfileService::instance()->setActiveProfile(profile);
}

QString idOf(const std::optional<PlayerTrack> &track) {
    return track ? track->id : u"no"_s;
}

// One opened episode with what it reported from its start.
struct Episode {
    std::unique_ptr<PlayerScreen> screen;
    std::unique_ptr<QSignalSpy> checked;
    std::unique_ptr<QSignalSpy> selections;
    std::unique_ptr<QSignalSpy> feedback;

    // libmpv's last report of the selected tracks: audio and subtitle ids, "no" for none.
    [[nodiscard]] QString confirmed() const {
        if (selections->isEmpty())
            return {};
        const QList<QVariant> &last = selections->last();
        return idOf(last.value(0).value<std::optional<PlayerTrack>>()) + u'/' +
               idOf(last.value(1).value<std::optional<PlayerTrack>>());
    }

    // Waits until libmpv reports "audio/subtitle" as selected.
    bool confirms(const QString &expected) const {
        return QTest::qWaitFor([&] { return confirmed() == expected; }, kTimeout);
    }

    // The remembered choices were looked at once, with this outcome.
    [[nodiscard]] QString checkOutcome() const {
        if (checked->size() != 1)
            return u"checked %1 times"_s.arg(checked->size());
        return u"%1/%2"_s.arg(checked->first().value(0).toBool() ? u"audio"_s : u"-"_s,
                              checked->first().value(1).toBool() ? u"subtitles"_s : u"-"_s);
    }
};

} // namespace

class TestPlayerRememberedTracks : public QObject {
    Q_OBJECT

    PlayerSessionFixture m_fixture;
    QTemporaryDir m_files;

    // Opens `raw` as an episode of `show` (a movie with type "movie") and waits until it
    // plays with its tracks known; then pauses it, so a short clip never ends meanwhile.
    Episode open(const QString &raw, const QString &show, const QString &type = u"series"_s) {
        Episode episode;
        episode.screen = m_fixture.makeScreen(raw, show);
        episode.screen->setMediaType(type);
        PlayerScreen *screen = episode.screen.get();
        episode.checked =
            std::make_unique<QSignalSpy>(screen, &PlayerScreen::rememberedTracksChecked);
        episode.selections =
            std::make_unique<QSignalSpy>(screen->player(), &MpvPlayer::selectedTracksChanged);
        episode.feedback = std::make_unique<QSignalSpy>(screen, &PlayerScreen::feedbackChanged);
        screen->open();
        const bool started = QTest::qWaitFor(
            [&] {
                return screen->isPlaying() && screen->duration() > 0 &&
                       !screen->audioTracks().isEmpty() && !episode.selections->isEmpty();
            },
            kTimeout);
        // A session that did not start or pause is left open: the caller's checks fail.
        if (started) {
            screen->player()->pause();
            static_cast<void>(QTest::qWaitFor([&] { return !screen->isPlaying(); }, kTimeout));
        }
        return episode;
    }

    // What libmpv selects by itself in that clip, for a show with nothing remembered.
    QString defaultSelection(const QString &raw) {
        const Episode plain = open(raw, u"show-plain"_s);
        return plain.confirmed();
    }

    // Chooses by the sheet, or by pressing A and S until the tracks are reached, and waits
    // for libmpv to confirm.
    static bool choose(Episode &episode, const QString &audio, const QString &subtitle,
                       bool byKeys) {
        PlayerScreen *screen = episode.screen.get();
        if (byKeys) {
            for (int press = 0; press < 5 && idOf(screen->currentAudioTrack()) != audio; ++press)
                screen->handleKey(Qt::Key_A, Qt::NoModifier, u"a"_s, false);
            for (int press = 0; press < 5 && idOf(screen->currentSubtitleTrack()) != subtitle;
                 ++press)
                screen->handleKey(Qt::Key_S, Qt::NoModifier, u"s"_s, false);
        } else {
            screen->openTrackSheet();
            screen->chooseAudioTrack(audio);
            screen->chooseSubtitleTrack(subtitle);
        }
        return idOf(screen->currentAudioTrack()) == audio &&
               idOf(screen->currentSubtitleTrack()) == subtitle &&
               episode.confirms(audio + u'/' + subtitle);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_fixture.prepare());
        QVERIFY(m_files.isValid());
        DevServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        for (const QString &key : {u"c1"_s, u"c2"_s, u"c3"_s}) {
            const QString file =
                DevServerClips::fetch(server, key + u"-720"_s, m_files.filePath(key + u".mkv"_s));
            QVERIFY(!file.isEmpty());
        }
    }

    void init() {
        QVERIFY(m_fixture.start());
        for (const QString &key : {u"c1"_s, u"c2"_s, u"c3"_s}) {
            QVERIFY(m_fixture.clips().addClip(key, m_files.filePath(key + u".mkv"_s)));
            m_fixture.clips().mapRaw(u"raw-"_s + key, key);
        }
        activate(u"p1"_s);
    }

    void cleanup() { m_fixture.stop(); }

    // c1: audio Latino (1), Castellano (2), Japanese (3); subtitles forced (1), Spanish (2),
    // SDH English (3). c3: audio Japanese (1), Castellano (2), Latino (3); subtitles SDH (1),
    // Spanish (2), forced (3).
    void choiceFollowsTheShowWhateverTheOrder_data() {
        QTest::addColumn<QString>("audio");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Latino + SDH, sheet") << u"1"_s << u"3"_s << false << u"3/1"_s;
        QTest::newRow("Castellano + forced, sheet") << u"2"_s << u"1"_s << false << u"2/3"_s;
        QTest::newRow("Latino + off, sheet") << u"1"_s << u"no"_s << false << u"3/no"_s;
        QTest::newRow("Japanese + Spanish, sheet") << u"3"_s << u"2"_s << false << u"1/2"_s;
        QTest::newRow("Castellano + SDH, keys") << u"2"_s << u"3"_s << true << u"2/1"_s;
    }
    void choiceFollowsTheShowWhateverTheOrder() {
        QFETCH(QString, audio);
        QFETCH(QString, subtitle);
        QFETCH(bool, byKeys);
        QFETCH(QString, expected);
        {
            Episode first = open(u"raw-c1"_s, u"show-1"_s);
            QVERIFY(first.screen->isOpen() && !first.selections->isEmpty());
            // Nothing remembered yet: nothing applied.
            QCOMPARE(first.checkOutcome(), u"-/-"_s);
            QVERIFY(choose(first, audio, subtitle, byKeys));
        }
        // What libmpv picks by itself in c3 is none of the expected pairs: the choice made
        // the difference.
        const QString plain = defaultSelection(u"raw-c3"_s);
        QVERIFY(!plain.isEmpty());
        QVERIFY2(plain != expected, qPrintable(plain));

        Episode next = open(u"raw-c3"_s, u"show-1"_s);
        QCOMPARE(next.checkOutcome(), u"audio/subtitles"_s);
        QVERIFY2(next.confirms(expected), qPrintable(next.confirmed()));
        QCOMPARE(idOf(next.screen->currentAudioTrack()) + u'/' +
                     idOf(next.screen->currentSubtitleTrack()),
                 expected);
        // Silently: no toast.
        QCOMPARE(next.feedback->count(), 0);
        QVERIFY(next.screen->feedbackText().isEmpty());
    }

    // The next episode's tracks match nothing remembered: libmpv's own selection stays.
    void noMatchKeepsTheDefault() {
        {
            Episode first = open(u"raw-c1"_s, u"show-2"_s);
            // Castellano and forced Spanish: c2 has Latino and English audio, Spanish and
            // SDH subtitles.
            QVERIFY(choose(first, u"2"_s, u"1"_s, false));
        }
        const QString plain = defaultSelection(u"raw-c2"_s);
        QVERIFY(!plain.isEmpty());

        Episode next = open(u"raw-c2"_s, u"show-2"_s);
        QCOMPARE(next.checkOutcome(), u"-/-"_s);
        QCOMPARE(next.confirmed(), plain);
        QCOMPARE(next.feedback->count(), 0);
        // What was remembered stays for the episodes that have those tracks.
        const ShowTrackChoices stored = TrackChoiceStore::read(u"show-2"_s);
        QVERIFY(stored.audio && stored.audio->variant == u"castellano");
        QVERIFY(stored.subtitles && stored.subtitles->kind == TrackChoice::Kind::Forced);
    }

    // Choices are the profile's own: another profile gets libmpv's selection, the first one
    // still gets its choice.
    void anotherProfileIsUnaffected() {
        {
            Episode first = open(u"raw-c1"_s, u"show-3"_s);
            QVERIFY(choose(first, u"1"_s, u"3"_s, false));
        }
        activate(u"p2"_s);
        const QString plain = defaultSelection(u"raw-c3"_s);
        QVERIFY(!plain.isEmpty());
        QVERIFY(plain != u"3/1");
        {
            Episode other = open(u"raw-c3"_s, u"show-3"_s);
            QCOMPARE(other.checkOutcome(), u"-/-"_s);
            QCOMPARE(other.confirmed(), plain);
        }
        QCOMPARE(TrackChoiceStore::read(u"show-3"_s), ShowTrackChoices{});

        activate(u"p1"_s);
        Episode again = open(u"raw-c3"_s, u"show-3"_s);
        QCOMPARE(again.checkOutcome(), u"audio/subtitles"_s);
        QVERIFY2(again.confirms(u"3/1"_s), qPrintable(again.confirmed()));
    }

    // After the choice was applied, a hand pick stands and is what the following episode
    // gets.
    void handPickInTheNextEpisodeWins() {
        {
            Episode first = open(u"raw-c1"_s, u"show-4"_s);
            QVERIFY(choose(first, u"1"_s, u"3"_s, false));
        }
        {
            Episode second = open(u"raw-c3"_s, u"show-4"_s);
            QVERIFY(second.confirms(u"3/1"_s));
            // Japanese and forced Spanish, by hand: nothing is applied again.
            QVERIFY(choose(second, u"1"_s, u"3"_s, false));
            QCOMPARE(second.checked->size(), 1);
        }
        // Japanese and forced Spanish are 3 and 1 in c1.
        Episode third = open(u"raw-c1"_s, u"show-4"_s);
        QCOMPARE(third.checkOutcome(), u"audio/subtitles"_s);
        QVERIFY2(third.confirms(u"3/1"_s), qPrintable(third.confirmed()));
    }

    // A movie is no show: its choices are not remembered, and nothing is applied to it.
    void moviesRememberNothing() {
        const QString key = TrackChoiceStore::key();
        {
            Episode movie = open(u"raw-c1"_s, u"movie-1"_s, u"movie"_s);
            QVERIFY(choose(movie, u"2"_s, u"3"_s, false));
            QCOMPARE(movie.checked->size(), 0);
        }
        QCOMPARE(TrackChoiceStore::read(u"movie-1"_s), ShowTrackChoices{});
        QVERIFY(!IsolatedPreferences::contains(key));
    }
};

QTEST_GUILESS_MAIN(TestPlayerRememberedTracks)
#include "tst_PlayerRememberedTracks.moc"
