// How tracks are named and described for the viewer, with no player: every naming rule in
// its order (the language table, free titles, "Idioma (XX)", numbered names), the audio and
// subtitle descriptions.
#include "PlayerScreen.h"

#include <QTest>

using namespace zentu;
using namespace Qt::StringLiterals;

namespace {

// Checks the static PlayerScreen functions that turn a PlayerTrack into viewer text, so no page or
// player is created. Two small helpers build tracks from literals, and each test pairs a table of
// tracks with the exact Spanish text expected. Names are checked both through the shared resolver
// and through the audio or subtitle function built for that kind of track. A null literal becomes
// an absent field while an empty or blank one stays a present string, so rows can cover both.
std::optional<QString> text(const char16_t *value) {
    // Without this check a null pointer would give a present but empty string, and the rows for
    // missing fields would test something else.
    if (value == nullptr)
        return std::nullopt;
    return QString::fromUtf16(value);
}

// Codec and channels default to absent because names do not depend on them; only the description
// rows pass them.
PlayerTrack track(const QString &id, const char16_t *language, const char16_t *title,
                  const char16_t *codec = nullptr, const char16_t *channels = nullptr) {
    PlayerTrack t;
    t.id = id;
    t.language = text(language);
    t.title = text(title);
    t.codec = text(codec);
    t.channels = text(channels);
    return t;
}

} // namespace

class TestPlayerTrackNames : public QObject {
    Q_OBJECT

private slots:
    void names_data() {
        QTest::addColumn<PlayerTrack>("track");
        QTest::addColumn<bool>("subtitle");
        // -1: no position (the cycling toasts); otherwise the place in the sheet's list.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");

        // The values must be streamed in the order and with the exact types of the columns above,
        // because Qt Test aborts on a mismatch. Passing them through one typed lambda keeps every
        // row consistent.
        auto row = [](const char *name, const PlayerTrack &t, bool subtitle, int position,
                      const QString &expected) {
            QTest::newRow(name) << t << subtitle << position << expected;
        };
        // The examples every release must keep.
        row("spa + Latino", track(u"1"_s, u"spa", u"Latino"), false, -1, u"Español (Latino)"_s);
        row("spa + Castellano", track(u"2"_s, u"spa", u"Castellano"), false, -1,
            u"Español (Castellano)"_s);
        // The region can come from the language code alone, with no title to name it.
        row("es-419 without title", track(u"1"_s, u"es-419", nullptr), false, -1,
            u"Español (Latino)"_s);
        row("subtitle spa + Forzados", track(u"1"_s, u"spa", u"Forzados"), true, -1,
            u"Español [Forzados]"_s);
        // The keyword is found inside a longer title and in either language, and the mark is
        // always written in Spanish.
        row("subtitle spa + forced", track(u"1"_s, u"spa", u"Signs (forced)"), true, -1,
            u"Español [Forzados]"_s);
        row("subtitle eng + SDH", track(u"3"_s, u"eng", u"English SDH"), true, -1,
            u"Inglés [SDH]"_s);
        // The same track as the subtitle row above: as audio it gets no [SDH] mark, and the title
        // is not shown either.
        row("audio eng + SDH", track(u"3"_s, u"eng", u"English SDH"), false, -1, u"Inglés"_s);
        row("jpn + Original", track(u"3"_s, u"jpn", u"Original"), false, -1,
            u"Japonés (Original)"_s);
        // A title made of codec and channel layout says nothing about the language, so it adds
        // nothing to the name.
        row("eng + AC3 5.1", track(u"2"_s, u"eng", u"AC3 5.1"), false, -1, u"Inglés"_s);
        // "und" means undetermined, so it is not shown as a language and the free title takes its
        // place.
        row("und + free title", track(u"2"_s, u"und", u"Comentarios del director"), false, -1,
            u"Comentarios del director"_s);
        // "Track 3" is a mere number, not a free title, so the upper-cased code is more useful
        // than the title.
        row("tur + Track 3", track(u"3"_s, u"tur", u"Track 3"), false, -1, u"Idioma (TUR)"_s);
        // Positions count from 0, so 3 gives 4. The id is also 4 here; the row with id 7 and
        // position 0 tells the two sources apart.
        row("und + numbered, fourth in the sheet", track(u"4"_s, u"und", u"Audio 4"), false, 3,
            u"Pista de Audio 4"_s);

        // Rules in their order: the first match wins.
        row("off subtitle", track(u"no"_s, nullptr, nullptr), true, -1, u"Desactivados"_s);
        // As with "no", the id alone decides, whatever the missing language and title.
        row("auto", track(u"auto"_s, nullptr, nullptr), false, -1, u"Automático"_s);
        row("lat code", track(u"1"_s, u"es-lat", nullptr), false, -1, u"Español (Latino)"_s);
        // Both words match, so this row fixes that Latino is tested first.
        row("latino wins over castellano", track(u"1"_s, u"spa", u"Latino / Castellano"), false, -1,
            u"Español (Latino)"_s);
        // The region and the forced mark are independent and can appear together; the next row
        // shows that audio keeps only the region.
        row("latino forced subtitle", track(u"1"_s, u"spa", u"Latino Forzados"), true, -1,
            u"Español (Latino) [Forzados]"_s);
        row("latino forced audio has no mark", track(u"1"_s, u"spa", u"Latino Forzados"), false, -1,
            u"Español (Latino)"_s);
        row("es-ES code", track(u"1"_s, u"es-ES", nullptr), false, -1, u"Español (Castellano)"_s);
        // With no language code, the title alone is enough to find both language and region.
        row("España title", track(u"1"_s, nullptr, u"España"), true, -1, u"Español (Castellano)"_s);
        row("castellano forced subtitle", track(u"1"_s, u"spa", u"Castellano (Forced)"), true, -1,
            u"Español (Castellano) [Forzados]"_s);
        // The code is trimmed and compared without regard to case. With no region in code or
        // title, the name stays plain.
        row("es code", track(u"1"_s, u" ES ", nullptr), false, -1, u"Español"_s);
        row("spanish title", track(u"1"_s, nullptr, u"Spanish"), false, -1, u"Español"_s);
        row("en-US code", track(u"1"_s, u"en-US", nullptr), false, -1, u"Inglés"_s);
        row("english original", track(u"1"_s, u"eng", u"Original"), false, -1,
            u"Inglés (Original)"_s);
        // Unlike [SDH] and [Forzados], the Original suffix is used for audio and subtitles alike.
        row("english original subtitle", track(u"1"_s, u"en", u"Original"), true, -1,
            u"Inglés (Original)"_s);
        // A subtitle gets one of the two suffixes, and SDH is tested before Original.
        row("sdh wins over original", track(u"1"_s, u"eng", u"Original SDH"), true, -1,
            u"Inglés [SDH]"_s);
        row("inglés title", track(u"1"_s, nullptr, u"Inglés"), false, -1, u"Inglés"_s);
        row("ja code", track(u"1"_s, u"ja", nullptr), false, -1, u"Japonés"_s);
        row("japanese title subtitle", track(u"1"_s, nullptr, u"Japanese"), true, -1, u"Japonés"_s);
        row("fre", track(u"1"_s, u"fre", nullptr), false, -1, u"Francés"_s);
        // A title naming a known language beats the undetermined code, and is translated instead
        // of being kept as a free title.
        row("french title", track(u"1"_s, u"und", u"French"), false, -1, u"Francés"_s);
        row("ger", track(u"1"_s, u"ger", nullptr), false, -1, u"Alemán"_s);
        row("it", track(u"1"_s, u"it", nullptr), false, -1, u"Italiano"_s);
        // Portuguese has no regional variants in its name: the Brazilian code and the title
        // "Brasil" below both give the plain language.
        row("pt-BR code", track(u"1"_s, u"pt-br", nullptr), false, -1, u"Portugués"_s);
        row("brasil title", track(u"1"_s, nullptr, u"Brasil"), true, -1, u"Portugués"_s);
        row("kor", track(u"1"_s, u"kor", nullptr), false, -1, u"Coreano"_s);
        row("mandarin title", track(u"1"_s, nullptr, u"Mandarin"), false, -1, u"Chino"_s);
        row("chi", track(u"1"_s, u"chi", nullptr), false, -1, u"Chino"_s);
        row("rus", track(u"1"_s, u"rus", nullptr), false, -1, u"Ruso"_s);
        row("ara", track(u"1"_s, u"ara", nullptr), false, -1, u"Árabe"_s);
        row("hin", track(u"1"_s, u"hin", nullptr), false, -1, u"Hindi"_s);
        // Only the surrounding blanks are removed; the text itself is not changed.
        row("free title kept as written", track(u"1"_s, nullptr, u"  Narración  "), false, -1,
            u"Narración"_s);
        // A bare codec is no free title, so the name falls back to a number. With no position that
        // number is the track id, 2.
        row("codec title", track(u"2"_s, u"und", u"EAC3"), false, -1, u"Pista de Audio 2"_s);
        row("channel title", track(u"2"_s, nullptr, u"5.1"), false, 1, u"Pista de Audio 2"_s);
        // "mis" is treated like "und": it does not produce "Idioma (MIS)", and the numbered title
        // leads to the numbered name.
        row("numbered subtitle title", track(u"5"_s, u"mis", u"Sub 5"), true, -1, u"Subtítulo 5"_s);
        // Position 0 gives 1 although the id is 7, so the place in the list wins over the id.
        row("numbered by position", track(u"7"_s, nullptr, nullptr), true, 0, u"Subtítulo 1"_s);
        // The number may follow the word without a space, and the title still does not count as
        // free text.
        row("numbered by id", track(u"7"_s, nullptr, u"track7"), false, -1, u"Pista de Audio 7"_s);
        // A code outside the language table is shown in upper case, for subtitles as for audio.
        row("unknown code", track(u"1"_s, u"swe", nullptr), true, -1, u"Idioma (SWE)"_s);
        // Blanks around "und" are trimmed and a blank title counts as none, so nothing but the id
        // is left to name the track.
        row("blank title and und", track(u"2"_s, u" und ", u"   "), false, -1,
            u"Pista de Audio 2"_s);
    }
    void names() {
        QFETCH(PlayerTrack, track);
        QFETCH(bool, subtitle);
        QFETCH(int, position);
        QFETCH(QString, name);
        // The column is a plain int, so a negative value stands for no position. Zero must stay a
        // real position, the first in the list.
        const std::optional<int> at = position < 0 ? std::nullopt : std::optional<int>(position);
        // The resolver is checked first, so a failure here points at the rules, and one in the
        // next comparison at how the audio or subtitle function hands the track over.
        QCOMPARE(PlayerScreen::_resolveLanguageTitle(track.id, at, subtitle, track.language,
                                                     track.title),
                 name);
        QCOMPARE(subtitle ? PlayerScreen::_getSubtitleTrackName(track, at)
                          : PlayerScreen::_getAudioTrackName(track, at),
                 name);
    }

    void audioDescriptions_data() {
        QTest::addColumn<PlayerTrack>("track");
        QTest::addColumn<QString>("description");
        // The parts are title, codec and channels, joined by bullets. This title equals the
        // resolved name of "eng", so it is dropped; the codec is upper-cased and 6 channels read
        // as 5.1.
        QTest::newRow("title equal to its name is left out")
            << track(u"1"_s, u"eng", u"Inglés", u"eac3", u"6") << u"EAC3 • Surround 5.1"_s;
        // The name is "Español (Latino)", so the title is not equal to it and stays, even though
        // the word appears in both.
        QTest::newRow("title saying more is kept")
            << track(u"1"_s, u"spa", u"Latino", u"aac", u"stereo")
            << u"Latino • AAC • Estéreo 2.0"_s;
        // A layout name with a suffix gives the same text as the plain count 6.
        QTest::newRow("libmpv's 5.1 layout")
            << track(u"3"_s, u"jpn", nullptr, u"eac3", u"5.1(side)") << u"EAC3 • Surround 5.1"_s;
        QTest::newRow("two channels")
            << track(u"1"_s, nullptr, nullptr, u"opus", u"2") << u"OPUS • Estéreo 2.0"_s;
        // With only one part present there is no bullet before or after it.
        QTest::newRow("Stereo in any case")
            << track(u"1"_s, nullptr, nullptr, nullptr, u"Stereo") << u"Estéreo 2.0"_s;
        QTest::newRow("eight channels")
            << track(u"1"_s, nullptr, nullptr, u"truehd", u"8") << u"TRUEHD • Surround 7.1"_s;
        QTest::newRow("7.1 layout")
            << track(u"1"_s, nullptr, nullptr, u"dts", u"7.1") << u"DTS • Surround 7.1"_s;
        // A count without a familiar layout name is shown as a plain number of channels.
        QTest::newRow("other count")
            << track(u"1"_s, nullptr, nullptr, u"flac", u"3") << u"FLAC • 3 canales"_s;
        // When every part is missing a fixed sentence is used, so the tile never has an empty
        // description.
        QTest::newRow("nothing known")
            << track(u"1"_s, nullptr, nullptr) << u"Pista de audio principal"_s;
        QTest::newRow("blank title, nothing else")
            << track(u"1"_s, nullptr, u"  ") << u"Pista de audio principal"_s;
        // With no language the free title itself becomes the track's name, so repeating it here
        // would say nothing new and only the codec remains.
        QTest::newRow("title equal ignoring case")
            << track(u"1"_s, nullptr, u"narración", u"aac") << u"AAC"_s;
    }
    void audioDescriptions() {
        QFETCH(PlayerTrack, track);
        QFETCH(QString, description);
        QCOMPARE(PlayerScreen::_buildAudioSubtitleSpec(track), description);
    }

    void subtitleDescriptions_data() {
        QTest::addColumn<PlayerTrack>("track");
        QTest::addColumn<QString>("description");
        QTest::newRow("off") << track(u"no"_s, nullptr, nullptr) << u"Sin subtítulos en pantalla"_s;
        QTest::newRow("full with codec")
            << track(u"1"_s, u"spa", u"Full", u"subrip") << u"Completos • SUBRIP"_s;
        // "Incrustado" takes the codec's place when it is unknown, so a kind is still followed by
        // a second part.
        QTest::newRow("full without codec")
            << track(u"1"_s, u"spa", u"Full") << u"Completos • Incrustado"_s;
        QTest::newRow("completos")
            << track(u"1"_s, u"spa", u"Completos", u"ass") << u"Completos • ASS"_s;
        QTest::newRow("forced") << track(u"1"_s, u"spa", u"Forzados", u"subrip")
                                << u"Solo forzados • SUBRIP"_s;
        // Both keywords match; forced is tested first and only one kind is shown.
        QTest::newRow("forced wins over sdh")
            << track(u"1"_s, u"eng", u"SDH forced", u"subrip") << u"Solo forzados • SUBRIP"_s;
        QTest::newRow("sdh") << track(u"1"_s, u"eng", u"SDH", u"subrip")
                             << u"Accesibilidad (SDH) • SUBRIP"_s;
        // A title that names no kind is left out, and the codec is only upper-cased, underscores
        // included.
        QTest::newRow("no kind") << track(u"1"_s, u"spa", u"Español", u"hdmv_pgs_subtitle")
                                 << u"HDMV_PGS_SUBTITLE"_s;
        QTest::newRow("nothing") << track(u"1"_s, nullptr, nullptr) << u"Incrustado"_s;
        // A present but empty codec must behave like an absent one, not leave an empty
        // description.
        QTest::newRow("empty codec") << track(u"1"_s, nullptr, nullptr, u"") << u"Incrustado"_s;
    }
    void subtitleDescriptions() {
        QFETCH(PlayerTrack, track);
        QFETCH(QString, description);
        QCOMPARE(PlayerScreen::_buildSubtitleSpec(track), description);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPlayerTrackNames)
#include "tst_PlayerTrackNames.moc"
