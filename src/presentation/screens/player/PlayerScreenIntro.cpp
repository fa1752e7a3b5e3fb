// "Saltar intro": the stream's chapters say where its opening plays; while it does, the
// page offers to jump to its end.
#include "PlayerScreen.h"

#include "MpvPlayer.h"

#include <QRegularExpression>

namespace zentu {

bool PlayerScreen::_isIntroChapterTitle(const QString &title) {
    // A name followed by a letter is another word ("Opera", "Introducción" is not an opening
    // by itself), by a number or a sign it is still the opening ("OP2", "Intro: ...").
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:intro|opening|op|apertura|cabecera)(?!\\p{L})"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(title).hasMatch();
}

std::optional<PlayerScreen::IntroSpan>
PlayerScreen::_findIntroSpan(const QList<PlayerChapter> &chapters, qint64 durationMs) {
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        if (!_isIntroChapterTitle(chapters[i].title))
            continue;
        const qint64 start = chapters[i].startMs;
        const qint64 end = i + 1 < chapters.size() ? chapters[i + 1].startMs : durationMs;
        if (end <= start)
            return std::nullopt;
        return IntroSpan{start, end};
    }
    return std::nullopt;
}

void PlayerScreen::skipIntro() {
    if (!_isOpen || !_showSkipIntro || !_introSpan)
        return;
    const qint64 target = _introSpan->endMs;
    player()->seek(target);
    // The button goes at once; the player confirms the position later.
    _position = target;
    emit positionChanged();
    // Not through _seekTo: the jump leaves the controls as they were.
    emit seeked(target);
}

void PlayerScreen::_onChapters(const QList<PlayerChapter> &chapters) {
    if (!_isOpen)
        return;
    _chapters = chapters;
    _updateIntroSpan();
}

void PlayerScreen::_updateIntroSpan() {
    _introSpan = _findIntroSpan(_chapters, _duration);
    _updateSkipIntro();
}

void PlayerScreen::_updateSkipIntro() {
    const bool shown =
        _isOpen && _introSpan && _position >= _introSpan->startMs && _position < _introSpan->endMs;
    if (shown == _showSkipIntro)
        return;
    _showSkipIntro = shown;
    emit skipIntroChanged();
}

} // namespace zentu
