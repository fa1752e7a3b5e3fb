// Audio and subtitle tracks: their Spanish names and short descriptions, the A and S keys,
// and the "Audio y Subtítulos" sheet.
#include "PlayerScreen.h"

#include "LogCategories.h"
#include "MpvPlayer.h"
#include "TrackChoiceStore.h"

#include <QRegularExpression>
#include <QVariantMap>

#include <array>

namespace zentu {

namespace {

// The two reserved track ids. Code below tests for them before it looks at any language, because
// these entries stand for a setting and not for a track of the stream.
const QString kOffId = QStringLiteral("no");
const QString kAutoId = QStringLiteral("auto");

// The languages after Spanish, English and Japanese, tested in this order: codes compared
// whole, then codes containing a fragment, then words in the title. Lists end at the first
// null.
using Words = std::array<const char16_t *, 5>;
// One row of the table below. The codes and words are written in lower case because callers
// compare them with lowered text; a capital letter here would never match. The name is only marked
// for translation and goes through tr() when a track is named.
struct Language {
    Words codes;
    Words codeFragments;
    Words titleWords;
    const char *name;
};

bool equalsAny(const QString &text, const Words &candidates) {
    // Unused slots of a Words array are null, and the null test matters: a null view equals an
    // empty string, so without it a track with no language tag would match the first row that has
    // a free slot.
    for (const char16_t *candidate : candidates)
        if (candidate && text == QStringView(candidate))
            return true;
    return false;
}

bool containsAny(const QString &text, const Words &needles) {
    // An empty needle is contained in every string, so the null test is what keeps a row with no
    // code fragments from matching everything.
    for (const char16_t *needle : needles)
        if (needle && text.contains(QStringView(needle)))
            return true;
    return false;
}

// Row order decides when a track fits two rows. The first code of each row is also the key under
// which a remembered choice is stored, so reordering the codes of a row would stop saved choices
// from matching. The fragment "br" lets "pt-br" through, which equals neither "por" nor "pt".
constexpr std::array<Language, 9> kLanguages{{
    {{u"fra", u"fre", u"fr"}, {}, {u"frances", u"francés", u"french"}, QT_TR_NOOP("Francés")},
    {{u"deu", u"ger", u"de"}, {}, {u"aleman", u"alemán", u"german"}, QT_TR_NOOP("Alemán")},
    {{u"ita", u"it"}, {}, {u"italiano", u"italian"}, QT_TR_NOOP("Italiano")},
    {{u"por", u"pt"},
     {u"br"},
     {u"portugues", u"portugués", u"portuguese", u"brasil"},
     QT_TR_NOOP("Portugués")},
    {{u"kor", u"ko"}, {}, {u"coreano", u"korean"}, QT_TR_NOOP("Coreano")},
    {{u"zho", u"chi", u"zh"},
     {},
     {u"chino", u"chinese", u"mandarin", u"cantonese"},
     QT_TR_NOOP("Chino")},
    {{u"rus", u"ru"}, {}, {u"ruso", u"russian"}, QT_TR_NOOP("Ruso")},
    {{u"ara", u"ar"}, {}, {u"arabe", u"árabe", u"arabic"}, QT_TR_NOOP("Árabe")},
    {{u"hin", u"hi"}, {}, {u"hindi"}, QT_TR_NOOP("Hindi")},
}};

// A title that only names the codec, the channels or the track's number says nothing the
// description does not already say.
bool isTechnicalLabel(const QString &title) {
    // Anchored at both ends, so the whole title has to be technical: "AAC", "5.1" and "Track 2"
    // match, while "Director 5.1" does not and is kept as a name. Static, so the pattern is built
    // once.
    static const QRegularExpression label(
        QStringLiteral(R"(^(aac|ac3|eac3|mp3|flac|dts|ddp|stereo|2\.0|5\.1|7\.1|track\s*\d+|)"
                       R"(audio\s*\d+|sub\s*\d+)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return label.match(title).hasMatch();
}

// The language rules shared by a track's name and its remembered choice. `lang` and `ttl`
// are the track's language tag and title, trimmed and in lower case.
bool isLatino(const QString &lang, const QString &ttl) {
    // Fragments are enough here: "es-419" contains "419". This has to be tested before isSpanish,
    // since a track tagged "spa" and titled "Español Latino" satisfies both.
    return containsAny(lang, {u"419", u"lat"}) ||
           containsAny(ttl, {u"latino", u"latin", u"es-419", u"es-la"});
}

bool isCastilian(const QString &lang, const QString &ttl) {
    // Also tested before isSpanish: the title "Español (España)" fits both rules, and the narrower
    // one has to win.
    return lang.contains(u"es-es") || containsAny(ttl, {u"castellano", u"españa", u"spain"});
}

bool isSpanish(const QString &lang, const QString &ttl) {
    // The codes are compared whole because "es" as a fragment would also be found in "est", the
    // code of Estonian.
    return equalsAny(lang, {u"spa", u"es", u"esp"}) || containsAny(ttl, {u"español", u"spanish"});
}

bool isEnglish(const QString &lang, const QString &ttl) {
    // "en" is compared whole, since "ben" contains it too; the fragment "en-" adds regional tags
    // such as "en-us".
    return equalsAny(lang, {u"eng", u"en"}) || lang.contains(u"en-") ||
           containsAny(ttl, {u"ingles", u"inglés", u"english"});
}

bool isJapanese(const QString &lang, const QString &ttl) {
    return equalsAny(lang, {u"jpn", u"ja", u"jap"}) ||
           containsAny(ttl, {u"japones", u"japonés", u"japanese"});
}

const Language *otherLanguage(const QString &lang, const QString &ttl) {
    // Each row is tried in full, codes, fragments and title words, before the next one. The
    // pointer returned leads into the constant table, so it stays valid for the whole run; null
    // means that no row fits.
    for (const Language &entry : kLanguages) {
        if (equalsAny(lang, entry.codes) || containsAny(lang, entry.codeFragments) ||
            containsAny(ttl, entry.titleWords))
            return &entry;
    }
    return nullptr;
}

// One row of the sheet. The id is the track's own, the same value that chooseAudioTrack and
// chooseSubtitleTrack search for.
QVariantMap tile(const QString &id, const QString &title, const QString &description,
                 bool selected) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), description},
            {QStringLiteral("selected"), selected}};
}

} // namespace

// --- Names ---

QString PlayerScreen::_resolveLanguageTitle(const QString &id, std::optional<int> position,
                                            bool isSubtitle, const std::optional<QString> &language,
                                            const std::optional<QString> &title) {
    // Missing and blank values both become an empty string, so the tests below need no null cases.
    // Lowering them here is what makes the lower-case word lists work.
    const QString lang = language.value_or(QString()).trimmed().toLower();
    const QString ttl = title.value_or(QString()).trimmed().toLower();
    const bool forced = containsAny(ttl, {u"forz", u"forced"});
    // The forced mark is added to the three Spanish names only. For other languages the sheet
    // tells of it in the description, through _buildSubtitleSpec.
    const auto withForced = [&](const QString &name) {
        return isSubtitle && forced ? name + tr(" [Forzados]") : name;
    };

    if (isSubtitle && id == kOffId)
        return tr("Desactivados");
    if (id == kAutoId)
        return tr("Automático");
    if (isLatino(lang, ttl))
        return withForced(tr("Español (Latino)"));
    if (isCastilian(lang, ttl))
        return withForced(tr("Español (Castellano)"));
    if (isSpanish(lang, ttl))
        return withForced(tr("Español"));
    if (isEnglish(lang, ttl)) {
        // SDH is tested before "original", so an English subtitle whose title has both words is
        // named by its SDH mark.
        if (isSubtitle && ttl.contains(u"sdh"))
            return tr("Inglés [SDH]");
        if (ttl.contains(u"original"))
            return tr("Inglés (Original)");
        return tr("Inglés");
    }
    if (isJapanese(lang, ttl))
        return ttl.contains(u"original") ? tr("Japonés (Original)") : tr("Japonés");
    if (const Language *entry = otherLanguage(lang, ttl))
        return tr(entry->name);

    // From here on no known language fitted. The title is read again because ttl has lost its
    // capitals, and this text is shown as it is.
    QString ownTitle = title.value_or(QString()).trimmed();
    if (!ownTitle.isEmpty() && !isTechnicalLabel(ownTitle))
        return ownTitle;
    const QString code = language.value_or(QString()).trimmed();
    // "und" and "mis" are the ISO 639 codes for an undetermined and an uncoded language: they
    // would tell the viewer nothing, so such tracks get a number instead.
    if (!code.isEmpty() && lang != u"und" && lang != u"mis")
        return tr("Idioma (%1)").arg(code.toUpper());
    // Positions count from 0 and the viewer counts from 1: position 0 gives "Pista de Audio 1".
    // Callers that pass no position get the track's id in its place.
    const QString number = position ? QString::number(*position + 1) : id;
    return isSubtitle ? tr("Subtítulo %1").arg(number) : tr("Pista de Audio %1").arg(number);
}

QString PlayerScreen::_getAudioTrackName(const PlayerTrack &track, std::optional<int> position) {
    return _resolveLanguageTitle(track.id, position, false, track.language, track.title);
}

QString PlayerScreen::_getSubtitleTrackName(const PlayerTrack &track, std::optional<int> position) {
    return _resolveLanguageTitle(track.id, position, true, track.language, track.title);
}

QString PlayerScreen::_buildAudioSubtitleSpec(const PlayerTrack &track) {
    QStringList parts;
    const QString title = track.title.value_or(QString()).trimmed();
    // The title is left out when it only repeats the name shown above it. A track tagged "eng" and
    // titled "English" is named "Inglés", so its title does appear here.
    if (!title.isEmpty() && title.compare(_getAudioTrackName(track), Qt::CaseInsensitive) != 0)
        parts.append(title);
    if (track.codec && !track.codec->isEmpty())
        parts.append(track.codec->toUpper());
    if (track.channels && !track.channels->isEmpty()) {
        // The channels may come as a count or as a layout name: "6" and "5.1(side)" both read as
        // Surround 5.1, while "4" matches nothing and gives "4 canales". A stereo AAC track titled
        // "Doblaje" ends up as "Doblaje • AAC • Estéreo 2.0".
        const QString &channels = *track.channels;
        if (channels == u"2" || channels.contains(u"stereo", Qt::CaseInsensitive))
            parts.append(tr("Estéreo 2.0"));
        else if (channels == u"6" || channels.contains(u"5.1"))
            parts.append(tr("Surround 5.1"));
        else if (channels == u"8" || channels.contains(u"7.1"))
            parts.append(tr("Surround 7.1"));
        else
            parts.append(tr("%1 canales").arg(channels));
    }
    if (parts.isEmpty())
        return tr("Pista de audio principal");
    return parts.join(QStringLiteral(" • "));
}

QString PlayerScreen::_buildSubtitleSpec(const PlayerTrack &track) {
    if (track.id == kOffId)
        return tr("Sin subtítulos en pantalla");
    const QString t = track.title.value_or(QString()).toLower();
    // At most one kind is named and forced wins over SDH, the same order as in _trackChoiceOf. The
    // codec or its substitute is added in every case, so the result is never empty.
    QStringList parts;
    if (containsAny(t, {u"forced", u"forz"}))
        parts.append(tr("Solo forzados"));
    else if (t.contains(u"sdh"))
        parts.append(tr("Accesibilidad (SDH)"));
    else if (containsAny(t, {u"full", u"completo"}))
        parts.append(tr("Completos"));
    parts.append(track.codec && !track.codec->isEmpty() ? track.codec->toUpper()
                                                        : tr("Incrustado"));
    return parts.join(QStringLiteral(" • "));
}

// --- Remembered choices ---

std::optional<TrackChoice> PlayerScreen::_trackChoiceOf(const PlayerTrack &track, bool isSubtitle) {
    // "Automatic" names no language that could be found again in another episode, so there is
    // nothing to remember. "Off" can be remembered, but for subtitles only.
    if (track.id == kAutoId)
        return std::nullopt;
    if (track.id == kOffId) {
        if (!isSubtitle)
            return std::nullopt;
        TrackChoice off;
        off.off = true;
        return off;
    }
    const QString lang = track.language.value_or(QString()).trimmed().toLower();
    const QString ttl = track.title.value_or(QString()).trimmed().toLower();
    // The choice describes the track by language and kind instead of by id, so that it can be
    // matched against the track list of another episode.
    TrackChoice choice;
    // The same order as the names: a track named "Español (Latino)" is Latino here too.
    if (isLatino(lang, ttl)) {
        choice.language = QStringLiteral("spa");
        choice.variant = QStringLiteral("latino");
    } else if (isCastilian(lang, ttl)) {
        choice.language = QStringLiteral("spa");
        choice.variant = QStringLiteral("castellano");
    } else if (isSpanish(lang, ttl)) {
        choice.language = QStringLiteral("spa");
    } else if (isEnglish(lang, ttl)) {
        choice.language = QStringLiteral("eng");
    } else if (isJapanese(lang, ttl)) {
        choice.language = QStringLiteral("jpn");
    } else if (const Language *entry = otherLanguage(lang, ttl)) {
        // The row's first code stands for all its spellings: tracks tagged "fre" or "fr", or only
        // titled "French", are all stored as "fra" and so match each other.
        choice.language = QString::fromUtf16(entry->codes.front());
    } else if (!lang.isEmpty() && lang != u"und" && lang != u"mis") {
        // A language outside the table keeps its own tag, so it matches only a track with exactly
        // the same tag, apart from case and outer spaces.
        choice.language = lang;
    } else if (!ttl.isEmpty() && !isTechnicalLabel(ttl)) {
        // A track named only by its own title: that title is all there is to match.
        choice.language = QStringLiteral("title:") + ttl;
    } else {
        return std::nullopt;
    }
    if (isSubtitle) {
        if (containsAny(ttl, {u"forz", u"forced"}))
            choice.kind = TrackChoice::Kind::Forced;
        else if (ttl.contains(u"sdh"))
            choice.kind = TrackChoice::Kind::Sdh;
    } else {
        // Only audio records this mark and only subtitles record a kind; the other field keeps its
        // default, so it makes no difference when two choices of the same sort are compared.
        choice.original = ttl.contains(u"original");
    }
    return choice;
}

std::optional<QString> PlayerScreen::_matchTrackChoice(const TrackChoice &choice,
                                                       const QList<PlayerTrack> &tracks,
                                                       bool isSubtitle) {
    // A remembered "off" needs no search in the list: for subtitles it is an answer in itself, for
    // audio it is no answer.
    if (choice.off)
        return isSubtitle ? std::optional<QString>(kOffId) : std::nullopt;
    std::optional<QString> found;
    for (const PlayerTrack &track : tracks) {
        if (track.id == kAutoId || track.id == kOffId)
            continue;
        const std::optional<TrackChoice> candidate = _trackChoiceOf(track, isSubtitle);
        // Latino never stands in for Castellano (nor either for a plain "Español"), and a
        // forced, SDH or plain subtitle only for its own kind.
        if (!candidate || candidate->language != choice.language ||
            candidate->variant != choice.variant || candidate->kind != choice.kind)
            continue;
        // Language, variant and kind have to agree, while the original mark is only a preference.
        // If "eng, original" was remembered and the list holds a plain English track followed by
        // an original one, the first becomes the fallback and the second is returned; without the
        // second, the plain track is used.
        if (candidate->original == choice.original)
            return track.id;
        if (!found)
            found = track.id;
    }
    return found;
}

std::optional<QString> PlayerScreen::_trackChoiceShowId() const {
    // Choices are kept per show, to carry over from one episode to the next. A movie has no next
    // episode, and without an identifier there is no key to store under.
    if (_mediaId.isEmpty() || _mediaType == QLatin1String("movie"))
        return std::nullopt;
    return _mediaId;
}

void PlayerScreen::_rememberTrackChoice(const PlayerTrack &track, bool isSubtitle) {
    // Chosen by hand: the choice stands for the rest of this load.
    _trackChoicePending = false;
    // The pending mark is cleared before this exit, so a choice made by hand in a movie also
    // stands, although nothing is stored for it.
    const std::optional<QString> show = _trackChoiceShowId();
    if (!show)
        return;
    const std::optional<TrackChoice> choice = _trackChoiceOf(track, isSubtitle);
    // A track that cannot be described leaves the show's earlier stored choice as it was.
    if (!choice)
        return;
    if (isSubtitle)
        TrackChoiceStore::saveSubtitles(*show, *choice);
    else
        TrackChoiceStore::saveAudio(*show, *choice);
}

// Sets the player and the current tracks directly instead of going through _selectAudioTrack and
// _selectSubtitleTrack, which would also save the choice. Saving here could replace a remembered
// "original" with the plain track that was only its fallback.
void PlayerScreen::_applyRememberedTracks() {
    _trackChoicePending = false;
    const std::optional<QString> show = _trackChoiceShowId();
    if (!show)
        return;
    const ShowTrackChoices choices = TrackChoiceStore::read(*show);
    bool audioApplied = false;
    bool subtitlesApplied = false;
    if (choices.audio) {
        if (const auto id = _matchTrackChoice(*choices.audio, _audioTracks, false)) {
            // as_const keeps the loop from detaching, and so copying, the implicitly shared list.
            for (const PlayerTrack &track : std::as_const(_audioTracks)) {
                if (track.id == *id) {
                    player()->selectAudioTrack(track.id);
                    _currentAudioTrack = track;
                    audioApplied = true;
                    break;
                }
            }
        }
    }
    if (choices.subtitles) {
        if (const auto id = _matchTrackChoice(*choices.subtitles, _subtitleTracks, true)) {
            // Starts as "off" because a match may be the reserved id, which the loop then does not
            // find among the stream's tracks; any other id is replaced by its full track.
            PlayerTrack chosen = PlayerTrack::choice(kOffId);
            for (const PlayerTrack &track : std::as_const(_subtitleTracks))
                if (track.id == *id)
                    chosen = track;
            player()->selectSubtitleTrack(chosen.id);
            _currentSubtitleTrack = chosen;
            subtitlesApplied = true;
        }
    }
    // Silently: the viewer chose these before, no toast tells of them again. Nothing found
    // leaves libmpv's own selection as it is.
    if (audioApplied || subtitlesApplied) {
        qCDebug(lcPlayer) << "player: remembered tracks applied for title" << *show
                          << "audio:" << audioApplied << "subtitles:" << subtitlesApplied;
        emit tracksChanged();
    }
    // Sent even when nothing matched, with both flags false. A title that has no show id returned
    // earlier and sends nothing.
    emit rememberedTracksChecked(audioApplied, subtitlesApplied);
}

// --- Switching ---

void PlayerScreen::_selectAudioTrack(const PlayerTrack &track, const QString &name) {
    player()->selectAudioTrack(track.id);
    // At once: the sheet's marks and the next key press follow the choice before libmpv
    // confirms it.
    _currentAudioTrack = track;
    emit tracksChanged();
    _rememberTrackChoice(track, false);
    _showFeedback(tr("Audio: %1").arg(name));
}

void PlayerScreen::_selectSubtitleTrack(const PlayerTrack &track, const QString &name) {
    player()->selectSubtitleTrack(track.id);
    _currentSubtitleTrack = track;
    emit tracksChanged();
    _rememberTrackChoice(track, true);
    _showFeedback(tr("Subtítulos: %1").arg(name));
}

void PlayerScreen::_cycleAudioTrack() {
    // Only the stream's audio tracks: the sound never goes silent on its way round.
    if (_audioTracks.isEmpty())
        return;
    // With no current track, or one that is no longer in the list, the index stays -1 and the step
    // below lands on the first track. With three tracks, index 2 gives (2 + 1) % 3 = 0, back to
    // the start.
    qsizetype index = -1;
    if (_currentAudioTrack) {
        for (qsizetype i = 0; i < _audioTracks.size(); ++i) {
            if (_audioTracks.at(i).id == _currentAudioTrack->id) {
                index = i;
                break;
            }
        }
    }
    const PlayerTrack &next = _audioTracks.at((index + 1) % _audioTracks.size());
    _selectAudioTrack(next, _getAudioTrackName(next));
}

void PlayerScreen::_cycleSubtitleTrack() {
    // "Off", then each of the stream's subtitle tracks, and round again.
    QList<PlayerTrack> cycle{PlayerTrack::choice(kOffId)};
    cycle.append(_subtitleTracks);
    // No current subtitle counts as "off", so the first key press goes to the first subtitle
    // track. With two tracks the cycle has three entries: off, first, second, then off again.
    const QString currentId = _currentSubtitleTrack ? _currentSubtitleTrack->id : kOffId;
    qsizetype index = -1;
    for (qsizetype i = 0; i < cycle.size(); ++i) {
        if (cycle.at(i).id == currentId) {
            index = i;
            break;
        }
    }
    const PlayerTrack next = cycle.at((index + 1) % cycle.size());
    _selectSubtitleTrack(next, _getSubtitleTrackName(next));
}

// --- The sheet ---

void PlayerScreen::_showAudioSubtitleSelector() {
    if (!_isOpen)
        return;
    // Done before the check for an open sheet, so asking again still renews the time the controls
    // stay visible. The speed sheet closes first, so the two are not open together.
    _resetHideControlsTimer();
    closeSpeedSheet();
    if (_trackSheetOpen)
        return;
    _trackSheetOpen = true;
    emit trackSheetChanged();
}

void PlayerScreen::closeTrackSheet() {
    // Callers such as _setPipMode close the sheet without asking whether it is open; this check
    // spares them a signal for no change.
    if (!_trackSheetOpen)
        return;
    _trackSheetOpen = false;
    emit trackSheetChanged();
}

void PlayerScreen::chooseAudioTrack(const QString &id) {
    if (!_isOpen)
        return;
    for (qsizetype i = 0; i < _audioTracks.size(); ++i) {
        if (_audioTracks.at(i).id == id) {
            // A copy, so the track stays valid even if the list changes while the selection sends
            // its signals. An id that is not in the list is ignored.
            const PlayerTrack track = _audioTracks.at(i);
            // The position gives an unnamed track the same number in the message as in the sheet.
            _selectAudioTrack(track, _getAudioTrackName(track, int(i)));
            return;
        }
    }
}

void PlayerScreen::chooseSubtitleTrack(const QString &id) {
    if (!_isOpen)
        return;
    // The "off" row is added by subtitleTrackOptions and does not come from the track list, so it
    // is handled before the search.
    if (id == kOffId) {
        const PlayerTrack off = PlayerTrack::choice(kOffId);
        _selectSubtitleTrack(off, _getSubtitleTrackName(off));
        return;
    }
    for (qsizetype i = 0; i < _subtitleTracks.size(); ++i) {
        if (_subtitleTracks.at(i).id == id) {
            const PlayerTrack track = _subtitleTracks.at(i);
            _selectSubtitleTrack(track, _getSubtitleTrackName(track, int(i)));
            return;
        }
    }
}

QString PlayerScreen::audioSectionHeading() const {
    // Two or more of the stream's own audio tracks make it dual audio.
    return tr("PISTAS DE AUDIO ") + (_audioTracks.size() > 1 ? tr("(DUAL AUDIO)") : QString());
}

QVariantList PlayerScreen::audioTrackOptions() const {
    // With nothing reported as selected, libmpv plays the first track.
    const QString selectedId = _currentAudioTrack       ? _currentAudioTrack->id
                               : _audioTracks.isEmpty() ? QString()
                                                        : _audioTracks.first().id;
    QVariantList tiles;
    for (qsizetype i = 0; i < _audioTracks.size(); ++i) {
        const PlayerTrack &track = _audioTracks.at(i);
        tiles.append(tile(track.id, _getAudioTrackName(track, int(i)),
                          _buildAudioSubtitleSpec(track), track.id == selectedId));
    }
    return tiles;
}

QVariantList PlayerScreen::subtitleTrackOptions() const {
    // Also guards the loop below: when there is no current track, off is true and the comparison
    // there stops before it reads the empty optional.
    const bool off = !_currentSubtitleTrack || _currentSubtitleTrack->id == kOffId;
    const PlayerTrack offTrack = PlayerTrack::choice(kOffId);
    QVariantList tiles{
        tile(kOffId, _getSubtitleTrackName(offTrack), _buildSubtitleSpec(offTrack), off)};
    for (qsizetype i = 0; i < _subtitleTracks.size(); ++i) {
        const PlayerTrack &track = _subtitleTracks.at(i);
        tiles.append(tile(track.id, _getSubtitleTrackName(track, int(i)), _buildSubtitleSpec(track),
                          !off && track.id == _currentSubtitleTrack->id));
    }
    return tiles;
}

} // namespace zentu
