// A remembered track choice, with no player: what a track is as a choice (language, the
// Latino or Castellano variant, forced, SDH or plain, original), and which track of another
// list it finds (never across the Latino / Castellano line nor across kinds, never libmpv's
// "auto" and "no" entries, nothing when nothing matches).
#include "PlayerScreen.h"
#include "TrackChoiceStore.h"

#include <QTest>

using namespace zentu;
using namespace Qt::StringLiterals;

namespace {

// Checks two PlayerScreen functions on hand-made track lists: _trackChoiceOf turns a track into a
// TrackChoice, or into nothing, and _matchTrackChoice looks that choice up in a list and returns a
// track id. The builders below make the lists, and the _data slots feed them to the tests as table
// rows. choiceOfTrack flattens the choice to one string per row; match runs both functions in turn
// and then takes the choice through JSON and back. A last case hands the matcher a choice built by
// hand.
PlayerTrack track(const QString &id, const char16_t *language, const char16_t *title) {
    PlayerTrack t;
    t.id = id;
    // A null language or title leaves the field as PlayerTrack starts it, which lets a row show
    // what the other field yields alone. The text must end in a zero, as fromUtf16 gets no length
    // here.
    if (language)
        t.language = QString::fromUtf16(language);
    if (title)
        t.title = QString::fromUtf16(title);
    return t;
}

// The devserver's first demo picture, and the same tracks in the third picture's order,
// both headed by libmpv's pseudo entries.
QList<PlayerTrack> firstAudio() {
    // The order matters: match_data picks by position, and the two pseudo entries put Latino at
    // index 2, Castellano at 3 and the original at 4.
    return {PlayerTrack::choice(u"auto"_s), PlayerTrack::choice(u"no"_s),
            track(u"1"_s, u"spa", u"Latino"), track(u"2"_s, u"spa", u"Castellano"),
            track(u"3"_s, u"jpn", u"Original")};
}

QList<PlayerTrack> thirdAudio() {
    // Latino is "1" in the first list and "3" here, so a match that merely reused the old id would
    // land on the Japanese track. Castellano is "2" in both.
    return {PlayerTrack::choice(u"auto"_s), PlayerTrack::choice(u"no"_s),
            track(u"1"_s, u"jpn", u"Original"), track(u"2"_s, u"spa", u"Castellano"),
            track(u"3"_s, u"spa", u"Latino")};
}

QList<PlayerTrack> firstSubtitles() {
    // Same layout as the audio list: forced at index 2, plain at 3 and SDH at 4, the positions
    // match_data relies on.
    return {PlayerTrack::choice(u"auto"_s), PlayerTrack::choice(u"no"_s),
            track(u"1"_s, u"spa", u"Forzados"), track(u"2"_s, u"spa", u"Español"),
            track(u"3"_s, u"eng", u"SDH")};
}

QList<PlayerTrack> thirdSubtitles() {
    return {PlayerTrack::choice(u"auto"_s), PlayerTrack::choice(u"no"_s),
            track(u"1"_s, u"eng", u"SDH"), track(u"2"_s, u"spa", u"Español"),
            track(u"3"_s, u"spa", u"Forzados")};
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like another plus "_data" supplies
// that one's rows.
class TestTrackChoiceMatch : public QObject {
    Q_OBJECT

private slots:
    // What each kind of track is as a choice; "-" for no choice at all.
    void choiceOfTrack_data() {
        QTest::addColumn<PlayerTrack>("track");
        QTest::addColumn<bool>("subtitle");
        // language/variant/kind/original, or "off", or "-".
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const PlayerTrack &t, bool subtitle,
                            const QString &expected) {
            // Values are streamed in the order the columns were added, and their types must be
            // those of the columns.
            QTest::newRow(name) << t << subtitle << expected;
        };
        row("Latino by title", track(u"1"_s, u"spa", u"Latino"), false, u"spa/latino/plain/-"_s);
        row("Latino by tag", track(u"1"_s, u"es-419", nullptr), false, u"spa/latino/plain/-"_s);
        row("Castellano by title", track(u"2"_s, u"spa", u"Castellano"), false,
            u"spa/castellano/plain/-"_s);
        row("Castellano by tag", track(u"2"_s, u"es-ES", nullptr), false,
            u"spa/castellano/plain/-"_s);
        row("plain Spanish", track(u"1"_s, u"spa", nullptr), false, u"spa//plain/-"_s);
        row("original Japanese", track(u"3"_s, u"jpn", u"Original"), false,
            u"jpn//plain/original"_s);
        // With no language code the title decides: "English" gives eng.
        row("English by title only", track(u"1"_s, nullptr, u"English"), false, u"eng//plain/-"_s);
        // The two three-letter codes for French end up as one: fre is stored as fra, so tracks
        // tagged either way can meet.
        row("French by code", track(u"1"_s, u"fre", nullptr), false, u"fra//plain/-"_s);
        row("an unknown code", track(u"1"_s, u"tlh", nullptr), false, u"tlh//plain/-"_s);
        row("forced Spanish", track(u"1"_s, u"spa", u"Forzados"), true, u"spa//forced/-"_s);
        // Variant and kind are read independently: the tag es-419 gives latino while the title
        // gives forced.
        row("forced Latino", track(u"1"_s, u"es-419", u"Forced"), true, u"spa/latino/forced/-"_s);
        row("SDH English", track(u"3"_s, u"eng", u"SDH"), true, u"eng//sdh/-"_s);
        row("subtitles off", PlayerTrack::choice(u"no"_s), true, u"off"_s);
        // The same "no" entry that means off for subtitles is no choice at all for audio; the
        // subtitle flag alone tells the two rows apart.
        row("audio no", PlayerTrack::choice(u"no"_s), false, u"-"_s);
        row("auto", PlayerTrack::choice(u"auto"_s), true, u"-"_s);
        // Neither the code "und" nor the title "Track 4" names a language, so there is nothing to
        // remember.
        row("nothing named", track(u"4"_s, u"und", u"Track 4"), false, u"-"_s);
    }
    void choiceOfTrack() {
        QFETCH(PlayerTrack, track);
        QFETCH(bool, subtitle);
        QFETCH(QString, expected);
        const std::optional<TrackChoice> choice = PlayerScreen::_trackChoiceOf(track, subtitle);
        QString seen = u"-"_s;
        // Off is tested first because it is a choice too, but one whose language, variant and kind
        // are not looked at.
        if (choice && choice->off) {
            seen = u"off"_s;
        } else if (choice) {
            // A kind other than Forced or Sdh prints as plain, so a kind added to the enum needs
            // its own branch here.
            const QString kind = choice->kind == TrackChoice::Kind::Forced ? u"forced"_s
                                 : choice->kind == TrackChoice::Kind::Sdh  ? u"sdh"_s
                                                                           : u"plain"_s;
            // An empty variant leaves two slashes side by side: spa, no variant, plain, not
            // original reads "spa//plain/-".
            seen = choice->language + u'/' + choice->variant + u'/' + kind + u'/' +
                   (choice->original ? u"original"_s : u"-"_s);
        }
        QCOMPARE(seen, expected);
    }

    // A choice made on one track (of `chosenFrom`) looked for in `tracks`: the id found, or
    // an empty string for none.
    void match_data() {
        QTest::addColumn<PlayerTrack>("chosen");
        QTest::addColumn<bool>("subtitle");
        QTest::addColumn<QList<PlayerTrack>>("tracks");
        QTest::addColumn<QString>("expected");
        const QList<PlayerTrack> first = firstAudio();
        const QList<PlayerTrack> firstSubs = firstSubtitles();

        QTest::newRow("Latino, reordered") << first.at(2) << false << thirdAudio() << u"3"_s;
        QTest::newRow("Castellano, reordered") << first.at(3) << false << thirdAudio() << u"2"_s;
        QTest::newRow("original Japanese, reordered")
            << first.at(4) << false << thirdAudio() << u"1"_s;
        // Id "9" is not in the list, so the hit on "3" has to come from the tag es-419 and the
        // title "Latino" giving the same variant.
        QTest::newRow("Latino tag finds Latino title")
            << track(u"9"_s, u"es-419", nullptr) << false << thirdAudio() << u"3"_s;
        QTest::newRow("Castellano never takes Latino")
            << first.at(3) << false
            << QList<PlayerTrack>{track(u"1"_s, u"spa", u"Latino"), track(u"2"_s, u"eng", nullptr)}
            << QString();
        QTest::newRow("Latino never takes Castellano")
            << first.at(2) << false
            << QList<PlayerTrack>{track(u"1"_s, u"es-ES", nullptr),
                                  track(u"2"_s, u"spa", u"Castellano")}
            << QString();
        QTest::newRow("a variant never takes plain Spanish")
            << first.at(2) << false << QList<PlayerTrack>{track(u"1"_s, u"spa", u"Español")}
            << QString();
        QTest::newRow("plain Spanish never takes a variant")
            << track(u"1"_s, u"spa", nullptr) << false << thirdAudio() << QString();
        // Both tracks are Japanese and the unmarked one comes first; taking the first of the
        // language would give "1" instead of "2".
        QTest::newRow("original preferred, then any of the language")
            << first.at(4) << false
            << QList<PlayerTrack>{track(u"1"_s, u"jpn", u"Japanese"),
                                  track(u"2"_s, u"jpn", u"Original")}
            << u"2"_s;
        // The original mark is a preference, not a condition: with no marked track, the Japanese
        // one still matches.
        QTest::newRow("the language without the original mark")
            << first.at(4) << false << QList<PlayerTrack>{track(u"1"_s, u"jpn", u"Japanese")}
            << u"1"_s;
        QTest::newRow("pseudo entries are no tracks")
            << first.at(2) << false
            << QList<PlayerTrack>{PlayerTrack::choice(u"auto"_s), PlayerTrack::choice(u"no"_s)}
            << QString();
        QTest::newRow("no tracks") << first.at(2) << false << QList<PlayerTrack>{} << QString();

        QTest::newRow("forced, reordered") << firstSubs.at(2) << true << thirdSubtitles() << u"3"_s;
        QTest::newRow("plain, reordered") << firstSubs.at(3) << true << thirdSubtitles() << u"2"_s;
        QTest::newRow("SDH, reordered") << firstSubs.at(4) << true << thirdSubtitles() << u"1"_s;
        QTest::newRow("plain never takes forced")
            << firstSubs.at(3) << true << QList<PlayerTrack>{track(u"1"_s, u"spa", u"Forzados")}
            << QString();
        QTest::newRow("forced never takes plain")
            << firstSubs.at(2) << true << QList<PlayerTrack>{track(u"1"_s, u"spa", u"Español")}
            << QString();
        QTest::newRow("SDH never takes plain English")
            << firstSubs.at(4) << true << QList<PlayerTrack>{track(u"1"_s, u"eng", u"English")}
            << QString();
        QTest::newRow("off") << PlayerTrack::choice(u"no"_s) << true << thirdSubtitles() << u"no"_s;
        // Off is answered with "no" even when the list is empty, so the answer does not depend on
        // finding that entry.
        QTest::newRow("off without subtitles")
            << PlayerTrack::choice(u"no"_s) << true << QList<PlayerTrack>{} << u"no"_s;
    }
    void match() {
        QFETCH(PlayerTrack, chosen);
        QFETCH(bool, subtitle);
        QFETCH(QList<PlayerTrack>, tracks);
        QFETCH(QString, expected);
        const std::optional<TrackChoice> choice = PlayerScreen::_trackChoiceOf(chosen, subtitle);
        // A failed QVERIFY leaves the test at once, which guards the dereferences below. Rows must
        // therefore choose a track that yields a choice.
        QVERIFY(choice);
        const std::optional<QString> found =
            PlayerScreen::_matchTrackChoice(*choice, tracks, subtitle);
        // No match is folded into an empty string, which works as long as no track in the tables
        // has an empty id.
        QCOMPARE(found.value_or(QString()), expected);
        // What is stored reads back as the same choice, and finds the same track.
        const std::optional<TrackChoice> stored = TrackChoice::fromJson(choice->toJson());
        QVERIFY(stored);
        QCOMPARE(*stored, *choice);
    }

    // Audio is never switched off by a choice: "off" finds no audio track.
    void audioOffFindsNothing() {
        // Built by hand because _trackChoiceOf gives no choice for an audio "no" entry.
        TrackChoice off;
        off.off = true;
        // The list does hold a "no" entry, so a matcher that ignored the subtitle flag would
        // return its id here.
        QVERIFY(!PlayerScreen::_matchTrackChoice(off, firstAudio(), false));
    }
};

// No GUI application is created, so the code under test has to work without one.
QTEST_GUILESS_MAIN(TestTrackChoiceMatch)
#include "tst_TrackChoiceMatch.moc"
