// Audio and subtitle tracks against a real libmpv (no video or audio output): the tracks of
// a zentu-devserver demo clip as the viewer sees them, the A and S keys with none, one and
// three tracks (libmpv confirms every switch, and never lands on its own "auto" or "no"
// choices), and the sheet's selection marks.
#include "DevServerClips.h"
#include "DevServerProcess.h"
#include "MpvPlayer.h"
#include "PlayerScreen.h"
#include "PlayerSessionFixture.h"
#include "TestClips.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = PlayerSessionFixture::kPlayTimeout;

QStringList field(const QVariantList &tiles, const char *name) {
    QStringList values;
    for (const QVariant &tile : tiles)
        values.append(tile.toMap().value(QString::fromLatin1(name)).toString());
    return values;
}

// The ids of the selected tiles.
QStringList selected(const QVariantList &tiles) {
    QStringList ids;
    for (const QVariant &tile : tiles)
        if (tile.toMap().value(u"selected"_s).toBool())
            ids.append(tile.toMap().value(u"id"_s).toString());
    return ids;
}

QStringList ids(const QList<PlayerTrack> &tracks) {
    QStringList values;
    for (const PlayerTrack &track : tracks)
        values.append(track.id);
    return values;
}

} // namespace

class TestPlayerTracks : public QObject {
    Q_OBJECT

    PlayerSessionFixture m_fixture;
    QTemporaryDir m_files;
    QString m_demoClip;
    QString m_silentClip;
    QString m_subtitledClip;

    // Opens `raw` and waits until it plays with its tracks known; then pauses it, so a
    // short clip never reaches its end while a test works.
    std::unique_ptr<PlayerScreen> playing(const QString &raw) {
        auto screen = m_fixture.makeScreen(raw);
        screen->open();
        if (!QTest::qWaitFor([&] { return screen->isPlaying() && screen->duration() > 0; },
                             kTimeout))
            return nullptr;
        screen->player()->pause();
        if (!QTest::qWaitFor([&] { return !screen->isPlaying(); }, kTimeout))
            return nullptr;
        return screen;
    }

    // Waits until libmpv reports this audio track (or none) as selected.
    static bool confirmedAudio(QSignalSpy &spy, const std::optional<QString> &id) {
        return QTest::qWaitFor(
            [&] {
                if (spy.isEmpty())
                    return false;
                const auto audio = spy.last().value(0).value<std::optional<PlayerTrack>>();
                return audio ? id == audio->id : !id;
            },
            kTimeout);
    }

    static QString subtitleHistory(const QSignalSpy &spy) {
        QStringList seen;
        for (const QList<QVariant> &arguments : spy) {
            const auto subtitle = arguments.value(1).value<std::optional<PlayerTrack>>();
            seen.append(subtitle ? subtitle->id : u"-"_s);
        }
        return seen.join(u' ');
    }

    static bool confirmedSubtitle(QSignalSpy &spy, const std::optional<QString> &id) {
        return QTest::qWaitFor(
            [&] {
                if (spy.isEmpty())
                    return false;
                const auto subtitle = spy.last().value(1).value<std::optional<PlayerTrack>>();
                return subtitle ? id == subtitle->id : !id;
            },
            kTimeout);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_fixture.prepare());
        QVERIFY(m_files.isValid());
        m_silentClip = TestClips::path({.seconds = 10, .audio = false});
        QVERIFY(!m_silentClip.isEmpty());
        m_subtitledClip = TestClips::path({.seconds = 10, .subtitles = true});
        QVERIFY(!m_subtitledClip.isEmpty());
        DevServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        m_demoClip = DevServerClips::fetch(server, u"c1-720"_s, m_files.filePath(u"c1.mkv"_s));
        QVERIFY(!m_demoClip.isEmpty());
    }

    void init() {
        QVERIFY(m_fixture.start());
        ClipServer &clips = m_fixture.clips();
        QVERIFY(clips.addClip(u"demo"_s, m_demoClip));
        QVERIFY(clips.addClip(u"silent"_s, m_silentClip));
        QVERIFY(clips.addClip(u"subtitled"_s, m_subtitledClip));
        clips.mapRaw(u"raw-demo"_s, u"demo"_s);
        clips.mapRaw(u"raw-silent"_s, u"silent"_s);
        clips.mapRaw(u"raw-subtitled"_s, u"subtitled"_s);
    }

    void cleanup() { m_fixture.stop(); }

    // The demo clip's three audio and three subtitle tracks, named and described in Spanish,
    // with no trace of libmpv's "auto" and "no" choices.
    void demoClipTracks() {
        auto screen = playing(u"raw-demo"_s);
        QVERIFY(screen);
        QCOMPARE(ids(screen->audioTracks()), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(ids(screen->subtitleTracks()), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(field(screen->audioTrackOptions(), "title"),
                 (QStringList{u"Español (Latino)"_s, u"Español (Castellano)"_s,
                              u"Japonés (Original)"_s}));
        QCOMPARE(field(screen->audioTrackOptions(), "description"),
                 (QStringList{u"Latino • AAC • Estéreo 2.0"_s, u"Castellano • AAC • Estéreo 2.0"_s,
                              u"Original • EAC3 • Surround 5.1"_s}));
        QCOMPARE(field(screen->subtitleTrackOptions(), "title"),
                 (QStringList{u"Desactivados"_s, u"Español [Forzados]"_s, u"Español"_s,
                              u"Inglés [SDH]"_s}));
        QCOMPARE(field(screen->subtitleTrackOptions(), "description"),
                 (QStringList{u"Sin subtítulos en pantalla"_s, u"Solo forzados • SUBRIP"_s,
                              u"SUBRIP"_s, u"Accesibilidad (SDH) • SUBRIP"_s}));
        QCOMPARE(screen->audioSectionHeading(), u"PISTAS DE AUDIO (DUAL AUDIO)"_s);
        QVERIFY(screen->badgeLabel().endsWith(u" • Dual Audio • Sub"_s));
        QVERIFY(screen->hasTrackChoices());
    }

    // One audio track is no dual audio; none at all shows no tile.
    void singleAndNoAudio_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("badgeSuffix");
        QTest::addColumn<int>("audioTiles");
        QTest::newRow("one audio, no subtitles")
            << u"raw-10"_s << u"PISTAS DE AUDIO "_s << u" • Audio"_s << 1;
        QTest::newRow("one audio, one subtitle")
            << u"raw-subtitled"_s << u"PISTAS DE AUDIO "_s << u" • Sub"_s << 1;
        QTest::newRow("silent") << u"raw-silent"_s << u"PISTAS DE AUDIO "_s << u" • Audio"_s << 0;
    }
    void singleAndNoAudio() {
        QFETCH(QString, raw);
        QFETCH(QString, heading);
        QFETCH(QString, badgeSuffix);
        QFETCH(int, audioTiles);
        auto screen = playing(raw);
        QVERIFY(screen);
        QCOMPARE(screen->audioSectionHeading(), heading);
        QVERIFY2(screen->badgeLabel().endsWith(badgeSuffix), qPrintable(screen->badgeLabel()));
        QCOMPARE(screen->audioTrackOptions().size(), audioTiles);
    }

    // A cycles the stream's audio tracks only: the sound never goes to libmpv's "no".
    void audioCycle_data() {
        QTest::addColumn<QString>("raw");
        // The toast and the confirmed track after each press; empty: no toast, no change.
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QStringList>("tracks");
        QTest::newRow("none") << u"raw-silent"_s << QStringList{u""_s, u""_s}
                              << QStringList{u""_s, u""_s};
        QTest::newRow("one, chosen again")
            << u"raw-10"_s << QStringList{u"Audio: Español"_s, u"Audio: Español"_s}
            << QStringList{u"1"_s, u"1"_s};
        QTest::newRow("three, round and back")
            << u"raw-demo"_s
            << QStringList{u"Audio: Español (Castellano)"_s, u"Audio: Japonés (Original)"_s,
                           u"Audio: Español (Latino)"_s, u"Audio: Español (Castellano)"_s}
            << QStringList{u"2"_s, u"3"_s, u"1"_s, u"2"_s};
    }
    void audioCycle() {
        QFETCH(QString, raw);
        QFETCH(QStringList, toasts);
        QFETCH(QStringList, tracks);
        auto screen = playing(raw);
        QVERIFY(screen);
        QSignalSpy selections(screen->player(), &MpvPlayer::selectedTracksChanged);
        QString previous =
            screen->currentAudioTrack() ? screen->currentAudioTrack()->id : QString();
        for (qsizetype i = 0; i < toasts.size(); ++i) {
            QVERIFY(screen->handleKey(Qt::Key_A, Qt::NoModifier, u"a"_s, false));
            QCOMPARE(screen->feedbackText(), toasts.at(i));
            if (tracks.at(i).isEmpty()) {
                QVERIFY(!screen->currentAudioTrack());
                continue;
            }
            QCOMPARE(screen->currentAudioTrack()->id, tracks.at(i));
            // libmpv reports a change only; the same track chosen again changes nothing.
            if (tracks.at(i) != previous)
                QVERIFY2(confirmedAudio(selections, tracks.at(i)), qPrintable(tracks.at(i)));
            QTest::qWait(100);
            QCOMPARE(screen->currentAudioTrack()->id, tracks.at(i));
            previous = tracks.at(i);
        }
    }

    // S cycles "off", then each of the stream's subtitles, then "off" again.
    void subtitleCycle_data() {
        QTest::addColumn<QString>("raw");
        // The subtitle libmpv picked by itself, "no" for none.
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QStringList>("tracks");
        QTest::newRow("none: always off")
            << u"raw-10"_s << u"no"_s
            << QStringList{u"Subtítulos: Desactivados"_s, u"Subtítulos: Desactivados"_s}
            << QStringList{u"no"_s, u"no"_s};
        QTest::newRow("one: off and on")
            << u"raw-subtitled"_s << u"1"_s
            << QStringList{u"Subtítulos: Desactivados"_s, u"Subtítulos: Español"_s,
                           u"Subtítulos: Desactivados"_s}
            << QStringList{u"no"_s, u"1"_s, u"no"_s};
    }
    void subtitleCycle() {
        QFETCH(QString, raw);
        QFETCH(QString, initial);
        QFETCH(QStringList, toasts);
        QFETCH(QStringList, tracks);
        auto screen = playing(raw);
        QVERIFY(screen);
        QCOMPARE(screen->currentSubtitleTrack() ? screen->currentSubtitleTrack()->id : u"no"_s,
                 initial);
        QSignalSpy selections(screen->player(), &MpvPlayer::selectedTracksChanged);
        QString previous = initial;
        for (qsizetype i = 0; i < toasts.size(); ++i) {
            QVERIFY(screen->handleKey(Qt::Key_S, Qt::NoModifier, u"s"_s, false));
            QCOMPARE(screen->feedbackText(), toasts.at(i));
            QCOMPARE(screen->currentSubtitleTrack()->id, tracks.at(i));
            const std::optional<QString> expected =
                tracks.at(i) == u"no" ? std::nullopt : std::optional<QString>(tracks.at(i));
            // libmpv reports a change only: subtitles that stay off change nothing.
            if (tracks.at(i) != previous)
                QVERIFY2(confirmedSubtitle(selections, expected),
                         qPrintable(tracks.at(i) + u": "_s + subtitleHistory(selections)));
            previous = tracks.at(i);
        }
    }

    // With three subtitles S reaches every one of them and "off", whichever libmpv chose.
    void subtitleCycleThrough3() {
        auto screen = playing(u"raw-demo"_s);
        QVERIFY(screen);
        const QStringList cycle{u"no"_s, u"1"_s, u"2"_s, u"3"_s};
        const QStringList names{u"Desactivados"_s, u"Español [Forzados]"_s, u"Español"_s,
                                u"Inglés [SDH]"_s};
        QSignalSpy selections(screen->player(), &MpvPlayer::selectedTracksChanged);
        qsizetype at = cycle.indexOf(
            screen->currentSubtitleTrack() ? screen->currentSubtitleTrack()->id : u"no"_s);
        QVERIFY(at >= 0);
        QStringList visited;
        for (int press = 0; press < 5; ++press) {
            at = (at + 1) % cycle.size();
            QVERIFY(screen->handleKey(Qt::Key_S, Qt::NoModifier, u"s"_s, false));
            QCOMPARE(screen->feedbackText(), u"Subtítulos: "_s + names.at(at));
            QCOMPARE(screen->currentSubtitleTrack()->id, cycle.at(at));
            if (cycle.at(at) != u"no")
                QVERIFY(confirmedSubtitle(selections, cycle.at(at)));
            else
                QVERIFY(confirmedSubtitle(selections, std::nullopt));
            visited.append(cycle.at(at));
        }
        for (const QString &id : cycle)
            QVERIFY2(visited.contains(id), qPrintable(id));
    }

    // The sheet marks exactly one tile per section, follows each choice at once, stays open,
    // and toasts the tile's own title.
    void sheetMarks() {
        auto screen = playing(u"raw-demo"_s);
        QVERIFY(screen);
        screen->openTrackSheet();
        QVERIFY(screen->trackSheetOpen());
        QCOMPARE(selected(screen->audioTrackOptions()), QStringList{u"1"_s});
        QCOMPARE(selected(screen->subtitleTrackOptions()).size(), 1);

        QSignalSpy selections(screen->player(), &MpvPlayer::selectedTracksChanged);
        screen->chooseAudioTrack(u"3"_s);
        QCOMPARE(selected(screen->audioTrackOptions()), QStringList{u"3"_s});
        QCOMPARE(screen->feedbackText(), u"Audio: Japonés (Original)"_s);
        QVERIFY(confirmedAudio(selections, u"3"_s));

        screen->chooseSubtitleTrack(u"3"_s);
        QCOMPARE(selected(screen->subtitleTrackOptions()), QStringList{u"3"_s});
        QCOMPARE(screen->feedbackText(), u"Subtítulos: Inglés [SDH]"_s);
        QVERIFY(confirmedSubtitle(selections, u"3"_s));

        screen->chooseSubtitleTrack(u"no"_s);
        QCOMPARE(selected(screen->subtitleTrackOptions()), QStringList{u"no"_s});
        QCOMPARE(screen->feedbackText(), u"Subtítulos: Desactivados"_s);
        QVERIFY(confirmedSubtitle(selections, std::nullopt));
        // Still "off" once libmpv has said so, and only one "Desactivados" tile.
        QCOMPARE(selected(screen->subtitleTrackOptions()), QStringList{u"no"_s});
        QCOMPARE(field(screen->subtitleTrackOptions(), "title").count(u"Desactivados"_s), 1);

        // Choosing keeps the sheet open; Escape closes it before the page.
        QVERIFY(screen->trackSheetOpen());
        QVERIFY(screen->handleKey(Qt::Key_Escape, Qt::NoModifier, {}, false));
        QVERIFY(!screen->trackSheetOpen());
        QVERIFY(screen->isOpen());
    }

    // The speed sheet and the track sheet never cover each other.
    void oneSheetAtATime() {
        auto screen = playing(u"raw-10"_s);
        QVERIFY(screen);
        screen->openTrackSheet();
        screen->openSpeedSheet();
        QVERIFY(screen->speedSheetOpen());
        QVERIFY(!screen->trackSheetOpen());
        screen->openTrackSheet();
        QVERIFY(!screen->speedSheetOpen());
        QVERIFY(screen->trackSheetOpen());
    }
};

QTEST_GUILESS_MAIN(TestPlayerTracks)
#include "tst_PlayerTracks.moc"
