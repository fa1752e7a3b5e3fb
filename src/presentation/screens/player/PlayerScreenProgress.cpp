// Resuming, saving progress and moving on to the next episode.
#include "PlayerScreen.h"

#include "MpvPlayer.h"
#include "PlaybackProgress.h"
#include "WatchHistoryService.h"

namespace zentu {

namespace {

std::optional<QString> presentText(const QString &text) {
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

void PlayerScreen::_checkSavedResume() {
    if (_startPositionMs || _pendingResumeMs)
        return;
    const std::optional<WatchHistoryItem> entry =
        WatchHistoryService::instance()->getProgress(_streamUrl, _mediaId);
    // History keeps one entry per title: an entry of another episode (found by the title's
    // identifier) holds that episode's position, not this one's.
    if (!entry || entry->rawUrl != _streamUrl)
        return;
    if (entry->positionMillis <= kResumeThresholdMs || entry->progress() >= kResumeMaxProgress ||
        !_isOpen)
        return;
    _pendingResumeMs = entry->positionMillis;
    _triggerResumeSeek();
}

void PlayerScreen::_triggerResumeSeek() {
    // The duration handler calls again once the stream's length is known.
    if (_resumeApplied || !_pendingResumeMs || _duration == 0)
        return;
    _resumeApplied = true;
    player()->seek(*_pendingResumeMs);
    _position = *_pendingResumeMs;
    emit positionChanged();
    emit bufferingSpinnerChanged();
    emit seeked(*_pendingResumeMs);
    _showResumeToast(*_pendingResumeMs);
}

void PlayerScreen::_showResumeToast(qint64 positionMs) {
    _resumeToastText = tr("Reanudando desde %1").arg(_formatDuration(positionMs));
    emit resumeToastChanged();
    _resumeToastTimer.start();
}

void PlayerScreen::_saveCurrentProgress() {
    const qint64 durationMs = _duration;
    if (durationMs <= 0)
        return;
    const qint64 positionMs = _position;
    if (positionMs <= 0)
        return;
    // Whether this stores the entry or removes it as finished is the history's rule.
    WatchHistoryService::instance()->saveProgress(
        PlaybackProgress{.mediaId = _mediaId,
                         .title = _title,
                         .type = _mediaType,
                         .imageUrl = presentText(_imageUrl),
                         .bannerUrl = presentText(_imageUrl),
                         .episodeTitle = presentText(_episodeTitle),
                         .rawUrl = _streamUrl,
                         .positionMillis = positionMs,
                         .durationMillis = durationMs,
                         .genres = _genres});
}

void PlayerScreen::_maybeStartNextEpisode(qint64 positionMs) {
    if (!_hasNextEpisode || _nextEpisodeTriggered)
        return;
    // Short clips (trailers, previews) never jump on their own.
    if (_duration <= kNextEpisodeMinDurationMs || positionMs < _duration - kNextEpisodeLeadMs)
        return;
    _nextEpisodeTriggered = true;
    emit nextEpisodeTriggeredChanged();
    playNextEpisode();
}

QString PlayerScreen::_formatDuration(qint64 milliseconds) {
    const qint64 totalSeconds = std::max<qint64>(0, milliseconds) / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 - hours * 60;
    const qint64 seconds = totalSeconds - (totalSeconds / 60) * 60;
    const QString mm = QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
    const QString ss = QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return mm + u':' + ss;
    return QString::number(hours) + u':' + mm + u':' + ss;
}

} // namespace zentu
