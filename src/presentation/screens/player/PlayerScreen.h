#pragma once

#include "PlayerChapter.h"
#include "PlayerTrack.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zentu {

class MediaSession;
class MpvPlayer;
struct TrackChoice;

// The player page's logic: one playback session of one stream. It checks the sign-in,
// resolves the raw address into a playable one, tunes and opens libmpv, follows the
// player's events, re-opens by itself after an open failure, resumes where the viewer
// stopped, saves progress every 4 s and at the end, and jumps to the next episode just
// before the end. While open it publishes the desktop's media session, so the media keys
// and the desktop's media controls work it even when the window has no focus.
// PlayerScreenView draws it; everything here runs without a window.
//
// The page's parameters are set before open() and stay as they are. Its result, handed to
// whoever opened the page: "next" or "previous" when it closed to play that episode,
// nothing otherwise.
//
// Every asynchronous step drops its outcome when the page closed meanwhile, and a newer
// start of the stream (an automatic re-open, "Reintentar", a sign-in) supersedes an older
// one still on its way.
class PlayerScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // --- Parameters ---
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY parametersChanged)
    Q_PROPERTY(
        QString episodeTitle READ episodeTitle WRITE setEpisodeTitle NOTIFY parametersChanged)
    // The raw address: what is resolved, and the history key.
    Q_PROPERTY(QString streamUrl READ streamUrl WRITE setStreamUrl NOTIFY parametersChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl WRITE setImageUrl NOTIFY parametersChanged)
    Q_PROPERTY(QString mediaId READ mediaId WRITE setMediaId NOTIFY parametersChanged)
    Q_PROPERTY(QString mediaType READ mediaType WRITE setMediaType NOTIFY parametersChanged)
    Q_PROPERTY(QString nextEpisodeTitle READ nextEpisodeTitle WRITE setNextEpisodeTitle NOTIFY
                   parametersChanged)
    // Milliseconds, or undefined.
    Q_PROPERTY(QVariant startPositionMs READ startPositionValue WRITE setStartPositionMs RESET
                   resetStartPositionMs NOTIFY parametersChanged)
    Q_PROPERTY(QStringList genres READ genres WRITE setGenres NOTIFY parametersChanged)
    // The next / previous episode actions exist.
    Q_PROPERTY(
        bool hasNextEpisode READ hasNextEpisode WRITE setHasNextEpisode NOTIFY parametersChanged)
    Q_PROPERTY(bool hasPreviousEpisode READ hasPreviousEpisode WRITE setHasPreviousEpisode NOTIFY
                   parametersChanged)
    // The window the page is shown in (to leave native full screen when it closes).
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY parametersChanged)

    // --- The session ---
    Q_PROPERTY(zentu::MpvPlayer *player READ player CONSTANT)
    Q_PROPERTY(SessionState sessionState READ sessionState NOTIFY sessionChanged)
    Q_PROPERTY(bool isResolving READ isResolving NOTIFY sessionChanged)
    Q_PROPERTY(bool needsLogin READ needsLogin NOTIFY sessionChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY sessionChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY sessionChanged)
    Q_PROPERTY(QString resolvedStreamUrl READ resolvedStreamUrl NOTIFY sessionChanged)
    Q_PROPERTY(int openRetryCount READ openRetryCount NOTIFY sessionChanged)
    // Video is on screen: the screen is kept awake meanwhile.
    Q_PROPERTY(bool videoShown READ videoShown NOTIFY sessionChanged)
    Q_PROPERTY(bool showBufferingSpinner READ showBufferingSpinner NOTIFY bufferingSpinnerChanged)

    // --- What the player reports ---
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY bufferingChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(qint64 bufferedPosition READ bufferedPosition NOTIFY bufferedPositionChanged)
    Q_PROPERTY(double playbackRate READ playbackRate NOTIFY playbackRateChanged)
    // 0 while unknown.
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY videoSizeChanged)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY videoSizeChanged)
    Q_PROPERTY(QVariantList audioTracks READ audioTrackValues NOTIFY tracksChanged)
    Q_PROPERTY(QVariantList subtitleTracks READ subtitleTrackValues NOTIFY tracksChanged)
    Q_PROPERTY(QVariant currentAudioTrack READ currentAudioTrackValue NOTIFY tracksChanged)
    Q_PROPERTY(QVariant currentSubtitleTrack READ currentSubtitleTrackValue NOTIFY tracksChanged)

    // --- Overlay, full screen and picture-in-picture ---
    Q_PROPERTY(bool showControls READ showControls NOTIFY controlsChanged)
    Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY controlsChanged)
    Q_PROPERTY(bool isPipMode READ isPipMode NOTIFY controlsChanged)
    // The pointer hides with the controls over the video and comes back when it moves.
    Q_PROPERTY(bool pointerHidden READ pointerHidden NOTIFY pointerHiddenChanged)
    Q_PROPERTY(bool showPipControls READ showPipControls NOTIFY controlsChanged)
    Q_PROPERTY(bool isDraggingProgress READ isDraggingProgress NOTIFY controlsChanged)
    Q_PROPERTY(double dragProgressValue READ dragProgressValue NOTIFY controlsChanged)
    Q_PROPERTY(QString resumeToastText READ resumeToastText NOTIFY resumeToastChanged)
    Q_PROPERTY(QString feedbackText READ feedbackText NOTIFY feedbackChanged)
    Q_PROPERTY(
        bool nextEpisodeTriggered READ nextEpisodeTriggered NOTIFY nextEpisodeTriggeredChanged)

    // --- What the overlay shows, derived from the state above ---
    Q_PROPERTY(QString positionText READ positionText NOTIFY progressChanged)
    // "-MM:SS", or "--:--" while the length is unknown.
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY progressChanged)
    // 0 ... 1: the drag value while dragging, else the position's share of the length.
    Q_PROPERTY(double progressValue READ progressValue NOTIFY progressChanged)
    Q_PROPERTY(double bufferedFraction READ bufferedFraction NOTIFY progressChanged)
    // "1.0x", "1.25x".
    Q_PROPERTY(QString rateText READ rateText NOTIFY playbackRateChanged)
    Q_PROPERTY(QString resolutionLabel READ resolutionLabel NOTIFY videoLabelsChanged)
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY videoLabelsChanged)
    // More than one real audio track, or any real subtitle track.
    Q_PROPERTY(bool hasTrackChoices READ hasTrackChoices NOTIFY videoLabelsChanged)
    Q_PROPERTY(bool nextEpisodeDue READ nextEpisodeDue NOTIFY nextEpisodeWindowChanged)
    Q_PROPERTY(int nextEpisodeCountdown READ nextEpisodeCountdown NOTIFY nextEpisodeWindowChanged)
    // The stream's opening is playing: "Saltar intro" is offered (Enter takes it too).
    Q_PROPERTY(bool showSkipIntro READ showSkipIntro NOTIFY skipIntroChanged)
    Q_PROPERTY(bool speedSheetOpen READ speedSheetOpen NOTIFY speedSheetChanged)
    // One entry per speed: rate, title, description, selected.
    Q_PROPERTY(QVariantList speedOptions READ speedOptions NOTIFY playbackRateChanged)
    // The current rate's place in the speed list, -1 when it is not one of them.
    Q_PROPERTY(int speedIndex READ speedIndex NOTIFY playbackRateChanged)
    Q_PROPERTY(bool trackSheetOpen READ trackSheetOpen NOTIFY trackSheetChanged)
    // "PISTAS DE AUDIO ", with "(DUAL AUDIO)" when the stream has two or more audio tracks.
    Q_PROPERTY(QString audioSectionHeading READ audioSectionHeading NOTIFY tracksChanged)
    // The track sheet's tiles, one entry per tile: id, title, description, selected. The
    // subtitle tiles start with the "off" tile (id "no").
    Q_PROPERTY(QVariantList audioTrackOptions READ audioTrackOptions NOTIFY tracksChanged)
    Q_PROPERTY(QVariantList subtitleTrackOptions READ subtitleTrackOptions NOTIFY tracksChanged)

public:
    // What the page shows, in priority order.
    enum class SessionState { Resolving, SignIn, Error, Playing, Idle };
    Q_ENUM(SessionState)

    static constexpr qint64 kResumeThresholdMs = 5000;
    static constexpr double kResumeMaxProgress = 0.95;
    static constexpr int kMaxAutomaticReopens = 2;
    static constexpr std::chrono::milliseconds kReopenDelay{1500};
    static constexpr std::chrono::milliseconds kProgressInterval{4000};
    static constexpr std::chrono::milliseconds kResumeToastDuration{3000};
    static constexpr std::chrono::milliseconds kHideControlsDelay{4000};
    // The next episode starts this close to the end, for streams longer than the minimum.
    static constexpr qint64 kNextEpisodeLeadMs = 1000;
    static constexpr qint64 kNextEpisodeMinDurationMs = 25000;
    // The next-episode window shows this long before the end.
    static constexpr qint64 kNextEpisodeWindowMs = 20000;
    static constexpr int kSeekStepSeconds = 10;
    static constexpr double kVolumeStep = 0.1;
    static constexpr double kUnmutedVolume = 100;
    static constexpr std::chrono::milliseconds kFeedbackDuration{1400};
    // How long the window manager gets to put the window in or out of full screen.
    static constexpr std::chrono::milliseconds kFullScreenSettle{1500};
    static constexpr std::array<double, 6> kSpeeds{0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
    static constexpr std::chrono::milliseconds kPipControlsDelay{3000};
    // The window size asked for while the video's is unknown.
    static constexpr int kDefaultPipWidth = 16;
    static constexpr int kDefaultPipHeight = 9;

    static inline const QString kPlayerPage = QStringLiteral("PlayerScreenView");
    static inline const QString kNextResult = QStringLiteral("next");
    static inline const QString kPreviousResult = QStringLiteral("previous");
    // libmpv's requests carry this, as header and as its own user agent.
    static inline const QString kStreamUserAgent = QStringLiteral("ZENTU-Web-Stream");

    explicit PlayerScreen(QObject *parent = nullptr);
    ~PlayerScreen() override;

    // Parameters.
    [[nodiscard]] QString title() const { return _title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString episodeTitle() const { return _episodeTitle; }
    void setEpisodeTitle(const QString &episodeTitle);
    [[nodiscard]] QString streamUrl() const { return _streamUrl; }
    void setStreamUrl(const QString &streamUrl);
    [[nodiscard]] QString imageUrl() const { return _imageUrl; }
    void setImageUrl(const QString &imageUrl);
    [[nodiscard]] QString mediaId() const { return _mediaId; }
    void setMediaId(const QString &mediaId);
    [[nodiscard]] QString mediaType() const { return _mediaType; }
    void setMediaType(const QString &mediaType);
    [[nodiscard]] QString nextEpisodeTitle() const { return _nextEpisodeTitle; }
    void setNextEpisodeTitle(const QString &nextEpisodeTitle);
    [[nodiscard]] std::optional<qint64> startPositionMs() const { return _startPositionMs; }
    void setStartPositionMs(const QVariant &startPositionMs);
    void resetStartPositionMs() { setStartPositionMs({}); }
    [[nodiscard]] QStringList genres() const { return _genres; }
    void setGenres(const QStringList &genres);
    [[nodiscard]] bool hasNextEpisode() const { return _hasNextEpisode; }
    void setHasNextEpisode(bool present);
    [[nodiscard]] bool hasPreviousEpisode() const { return _hasPreviousEpisode; }
    void setHasPreviousEpisode(bool present);
    [[nodiscard]] QWindow *window() const { return _window; }
    void setWindow(QWindow *window);

    // State.
    MpvPlayer *player();
    [[nodiscard]] SessionState sessionState() const;
    [[nodiscard]] bool isResolving() const { return _isResolving; }
    [[nodiscard]] bool needsLogin() const { return _needsLogin; }
    [[nodiscard]] bool hasError() const { return _errorMessage.has_value(); }
    [[nodiscard]] QString errorMessage() const { return _errorMessage.value_or(QString()); }
    [[nodiscard]] QString resolvedStreamUrl() const {
        return _resolvedStreamUrl.value_or(QString());
    }
    [[nodiscard]] int openRetryCount() const { return _openRetryCount; }
    [[nodiscard]] bool videoShown() const;
    [[nodiscard]] bool showBufferingSpinner() const;
    [[nodiscard]] bool isPlaying() const { return _isPlaying; }
    [[nodiscard]] bool isBuffering() const { return _isBuffering; }
    [[nodiscard]] qint64 position() const { return _position; }
    [[nodiscard]] qint64 duration() const { return _duration; }
    [[nodiscard]] qint64 bufferedPosition() const { return _bufferedPosition; }
    [[nodiscard]] double playbackRate() const { return _playbackRate; }
    [[nodiscard]] int videoWidth() const { return _videoWidth.value_or(0); }
    [[nodiscard]] int videoHeight() const { return _videoHeight.value_or(0); }
    [[nodiscard]] const QList<PlayerTrack> &audioTracks() const { return _audioTracks; }
    [[nodiscard]] const QList<PlayerTrack> &subtitleTracks() const { return _subtitleTracks; }
    [[nodiscard]] bool showControls() const { return _showControls; }
    [[nodiscard]] bool pointerHidden() const {
        return videoShown() && !_isPipMode && !_showControls;
    }
    [[nodiscard]] bool isFullscreen() const { return _isFullscreen; }
    [[nodiscard]] bool isPipMode() const { return _isPipMode; }
    [[nodiscard]] bool showPipControls() const { return _showPipControls; }
    [[nodiscard]] bool isDraggingProgress() const { return _isDraggingProgress; }
    [[nodiscard]] double dragProgressValue() const { return _dragProgressValue; }
    [[nodiscard]] QString resumeToastText() const { return _resumeToastText.value_or(QString()); }
    [[nodiscard]] QString feedbackText() const { return _feedbackText.value_or(QString()); }
    [[nodiscard]] bool nextEpisodeTriggered() const { return _nextEpisodeTriggered; }
    [[nodiscard]] std::optional<qint64> pendingResumeMs() const { return _pendingResumeMs; }
    [[nodiscard]] bool isOpen() const { return _isOpen; }
    [[nodiscard]] QString positionText() const { return _formatDuration(_position); }
    [[nodiscard]] QString remainingText() const;
    [[nodiscard]] double progressValue() const;
    [[nodiscard]] double bufferedFraction() const;
    [[nodiscard]] QString rateText() const { return formatRate(_playbackRate) + u'x'; }
    [[nodiscard]] QString resolutionLabel() const {
        return _getVideoResolutionLabel(_videoWidth, _videoHeight);
    }
    [[nodiscard]] QString badgeLabel() const { return _getVideoBadgeLabel(); }
    [[nodiscard]] bool hasTrackChoices() const;
    [[nodiscard]] bool nextEpisodeDue() const;
    [[nodiscard]] bool showSkipIntro() const { return _showSkipIntro; }
    [[nodiscard]] int nextEpisodeCountdown() const;
    [[nodiscard]] bool speedSheetOpen() const { return _speedSheetOpen; }
    [[nodiscard]] QVariantList speedOptions() const;
    [[nodiscard]] int speedIndex() const;
    [[nodiscard]] bool trackSheetOpen() const { return _trackSheetOpen; }
    [[nodiscard]] QString audioSectionHeading() const;
    [[nodiscard]] QVariantList audioTrackOptions() const;
    [[nodiscard]] QVariantList subtitleTrackOptions() const;
    [[nodiscard]] const std::optional<PlayerTrack> &currentAudioTrack() const {
        return _currentAudioTrack;
    }
    [[nodiscard]] const std::optional<PlayerTrack> &currentSubtitleTrack() const {
        return _currentSubtitleTrack;
    }
    // The full-screen change under way, if any (tests wait for it).
    [[nodiscard]] bool isChangingFullscreen() const { return _isChangingFullscreen; }
    // A picture-in-picture change under way, if any.
    [[nodiscard]] bool isChangingPip() const { return _isChangingPip; }

    // Opening and closing, in the order the page needs; both safe to call twice.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

    // "Reintentar" on the error panel.
    Q_INVOKABLE void retry();
    // "Volver", the back button and Escape: closes the page, handing back nothing.
    Q_INVOKABLE void goBack();
    // "Iniciar Sesión" on the sign-in panel.
    Q_INVOKABLE void openLogin();
    // The episode actions: save, close, and let the opener play that episode.
    Q_INVOKABLE void playNextEpisode();
    Q_INVOKABLE void playPreviousEpisode();
    // A tap on the video.
    Q_INVOKABLE void toggleControls();

    // A key pressed on the page (key-down only: the view passes its key presses here).
    // True when the page used it; repeats of a held key are never used.
    Q_INVOKABLE bool handleKey(int key, int modifiers, const QString &text, bool autoRepeat);

    // The overlay's commands.
    Q_INVOKABLE void togglePlayPause() { _togglePlayPause(); }
    // The on-screen seek buttons: no toast (the arrow keys show one).
    Q_INVOKABLE void seekRelative(int seconds) { _seekRelative(seconds); }
    Q_INVOKABLE void cycleSpeed(bool reverse = false) { _cycleSpeed(reverse); }
    Q_INVOKABLE void toggleFullscreen();
    Q_INVOKABLE void showControlsTemporarily() { _showControlsTemporarily(); }
    // The pointer or the keyboard works the overlay: it stays a while longer.
    Q_INVOKABLE void keepControlsShown();
    // The pointer is at (x, y) over the page: when it moved, the controls show, for another
    // 4 s while playing. Qt Quick also reports a resting pointer again with every frame the
    // video draws; those reports change nothing.
    Q_INVOKABLE void pointerMoved(qreal x, qreal y);
    // The pointer is over the controls (or left them): they stay while it is.
    Q_INVOKABLE void setPointerOverControls(bool over);
    Q_INVOKABLE void beginProgressDrag(double value);
    Q_INVOKABLE void moveProgressDrag(double value);
    Q_INVOKABLE void endProgressDrag(double value);
    Q_INVOKABLE void closeNextEpisodeWindow();
    Q_INVOKABLE void openSpeedSheet() { _showSpeedSelector(); }
    Q_INVOKABLE void closeSpeedSheet();
    Q_INVOKABLE void chooseSpeed(double rate);
    // The "Audio y Subtítulos" sheet: it stays open while tracks are chosen.
    Q_INVOKABLE void openTrackSheet() { _showAudioSubtitleSelector(); }
    Q_INVOKABLE void closeTrackSheet();
    Q_INVOKABLE void chooseAudioTrack(const QString &id);
    // "no" is the "Desactivados" tile.
    Q_INVOKABLE void chooseSubtitleTrack(const QString &id);
    Q_INVOKABLE void togglePip() { _togglePip(); }
    // Seeks to the end of the opening while "Saltar intro" is offered.
    Q_INVOKABLE void skipIntro();
    // The compact controls of picture-in-picture: the pointer comes in or moves, a tap that
    // no button takes, their buttons.
    Q_INVOKABLE void pipPointerEntered();
    Q_INVOKABLE void pipPointerMoved();
    Q_INVOKABLE void pipTapped();
    Q_INVOKABLE void pipSeek(int seconds);
    Q_INVOKABLE void pipTogglePlayPause();
    // The close button: the window comes back first, then the page closes.
    Q_INVOKABLE void closeFromPip();

    // The texts the viewer sees for a failure (addresses removed, then matched by kind).
    [[nodiscard]] static QString _formatUserFriendlyError(const QString &raw);
    // "MM:SS", or "H:MM:SS" from an hour on.
    [[nodiscard]] static QString _formatDuration(qint64 milliseconds);
    // "4K", "1080p", ..., "HD" when nothing is known.
    [[nodiscard]] static QString _getVideoResolutionLabel(std::optional<int> width,
                                                          std::optional<int> height);
    [[nodiscard]] QString _getVideoBadgeLabel() const;
    // The next-episode window's rule: in the last 20 s of a stream longer than 25 s, while
    // a next episode exists and neither the jump ran nor the window was closed.
    [[nodiscard]] static bool _isNextEpisodeDue(bool hasNextEpisode, bool triggered,
                                                qint64 durationMs, qint64 positionMs);
    // A chapter title that names an opening: "Intro", "Opening", "OP", "Apertura" or
    // "Cabecera" in any case, alone or followed by more words or a number ("OP 2").
    [[nodiscard]] static bool _isIntroChapterTitle(const QString &title);
    // Where the stream's opening plays: the first chapter named as one, up to the next
    // chapter or the end. Nothing when no chapter is named so or its end is unknown.
    struct IntroSpan {
        qint64 startMs = 0;
        qint64 endMs = 0;
        friend bool operator==(const IntroSpan &, const IntroSpan &) = default;
    };
    [[nodiscard]] static std::optional<IntroSpan>
    _findIntroSpan(const QList<PlayerChapter> &chapters, qint64 durationMs);
    // Whole seconds to the end, 0 ... 20.
    [[nodiscard]] static int _nextEpisodeSecondsLeft(qint64 durationMs, qint64 positionMs);
    // A track's name for the viewer, in Spanish: its language (with the Latin-American or
    // Castilian variant, forced and SDH marks, "(Original)"), else its own title unless that
    // is only a codec, channel or numbered label, else "Idioma (XX)", else a numbered name:
    // the position in its list plus one when given, otherwise the track's id.
    [[nodiscard]] static QString _resolveLanguageTitle(const QString &id,
                                                       std::optional<int> position, bool isSubtitle,
                                                       const std::optional<QString> &language,
                                                       const std::optional<QString> &title);
    [[nodiscard]] static QString _getAudioTrackName(const PlayerTrack &track,
                                                    std::optional<int> position = std::nullopt);
    [[nodiscard]] static QString _getSubtitleTrackName(const PlayerTrack &track,
                                                       std::optional<int> position = std::nullopt);
    // A track as a choice to remember: its language by the same tags and title words that
    // name it (Latino and Castellano told apart alike), its kind (subtitles: forced, SDH or
    // plain) and whether it is the original version. libmpv's "no" is "off" for subtitles.
    // Absent for libmpv's "auto", audio "no", and a track that names no language at all.
    [[nodiscard]] static std::optional<TrackChoice> _trackChoiceOf(const PlayerTrack &track,
                                                                   bool isSubtitle);
    // The id of the track among `tracks` that matches the choice by language, variant and
    // kind, preferring one that agrees on "original" too; "no" for subtitles off. Absent when
    // none matches. libmpv's "auto" and "no" entries are no tracks and never match.
    [[nodiscard]] static std::optional<QString>
    _matchTrackChoice(const TrackChoice &choice, const QList<PlayerTrack> &tracks, bool isSubtitle);
    // "EAC3 • Surround 5.1": the track's own title when it says more than its name, the
    // codec, the channel layout.
    [[nodiscard]] static QString _buildAudioSubtitleSpec(const PlayerTrack &track);
    // "Accesibilidad (SDH) • SUBRIP": the kind, then the codec.
    [[nodiscard]] static QString _buildSubtitleSpec(const PlayerTrack &track);
    // A rate with at least one decimal: 1.0, 0.75, 2.0.
    [[nodiscard]] static QString formatRate(double rate);
    // An error line as it may go to the log: addresses keep their host and path, never their
    // query (download links carry tokens).
    [[nodiscard]] static QString redactForLog(const QString &message);

signals:
    void parametersChanged();
    void pointerHiddenChanged();
    void sessionChanged();
    void bufferingSpinnerChanged();
    void playingChanged();
    void bufferingChanged();
    void positionChanged();
    void durationChanged();
    void bufferedPositionChanged();
    void playbackRateChanged();
    void videoSizeChanged();
    void tracksChanged();
    void controlsChanged();
    void resumeToastChanged();
    void feedbackChanged();
    void nextEpisodeTriggeredChanged();
    void progressChanged();
    void videoLabelsChanged();
    void nextEpisodeWindowChanged();
    void speedSheetChanged();
    void trackSheetChanged();
    void skipIntroChanged();
    // The show's remembered choices were looked at for the tracks just loaded, and which of
    // them found a track and were selected (for tests and measurements).
    void rememberedTracksChecked(bool audioApplied, bool subtitlesApplied);
    // The stream was handed to the player (for tests and measurements).
    void streamOpened(const QString &address);
    // The page closed; `result` is what its opener receives.
    void closed(const QVariant &result);
    // The position jumped: a seek by the viewer, or the resume of a saved position.
    void seeked(qint64 positionMs);

private:
    // Opening and closing.
    void _subscribe();
    void _closePage(const QVariant &result);
    void _exitNativeFullScreen();

    // The stream.
    void _configureBuffering();
    QCoro::Task<void> _resolveAndStartStream(bool isManual = false);
    void _openResolved(const QString &address);
    std::optional<qint64> _reopenPosition();
    void _handlePlayerError(const QString &message);
    void _scheduleReopen();
    void _showError(const QString &message);
    QCoro::Task<void> _openLogin();

    // Resume, progress, next episode.
    void _checkSavedResume();
    void _triggerResumeSeek();
    void _showResumeToast(qint64 positionMs);
    void _saveCurrentProgress();
    void _maybeStartNextEpisode(qint64 positionMs);

    // Player events.
    void _onPosition(qint64 positionMs);
    void _onDuration(qint64 durationMs);
    void _onPlaying(bool playing);
    void _onBuffering(bool buffering);
    void _onBufferEnd(qint64 positionMs);
    void _onTracks(const QList<PlayerTrack> &audio, const QList<PlayerTrack> &subtitles);
    void _onSelectedTracks(const std::optional<PlayerTrack> &audio,
                           const std::optional<PlayerTrack> &subtitle);
    void _onRate(double rate);
    void _onVideoWidth(int width);
    void _onVideoHeight(int height);
    void _onChapters(const QList<PlayerChapter> &chapters);
    void _updateIntroSpan();
    void _updateSkipIntro();

    // Keys and controls.
    bool _handleKeyEvent(int key, int modifiers, const QString &text, bool autoRepeat);
    // Escape and the back key.
    void _escape();
    // A command of the desktop's media session, run only while this page is the one on
    // view: under another page (the sign-in page over the player) the keys would not reach
    // it either, and closing it there would leave a closed page under that one.
    void _fromMediaSession(const std::function<void()> &command);
    void _togglePlayPause();
    void _seekRelative(int seconds);
    void _seekTo(qint64 positionMs);
    void _adjustVolume(double delta);
    void _toggleMute();
    void _cycleSpeed(bool reverse = false);
    void _setSpeed(double rate);
    QCoro::Task<void> _toggleFullscreen();
    void _toggleControls();
    void _showControlsTemporarily();
    void _resetHideControlsTimer();
    void _showFeedback(const QString &text);
    void _showSpeedSelector();
    void _showAudioSubtitleSelector();
    void _togglePip();
    QCoro::Task<void> _changePip();
    QCoro::Task<void> _closeFromPip();
    void _resetPipControlsTimer();
    void _onPipModeChanged(bool inPip);
    void _setPipMode(bool inPip);
    void _cycleAudioTrack();
    void _cycleSubtitleTrack();
    void _selectAudioTrack(const PlayerTrack &track, const QString &name);
    void _selectSubtitleTrack(const PlayerTrack &track, const QString &name);
    // The show whose episodes share remembered track choices: the title of an episode, none
    // for a movie.
    [[nodiscard]] std::optional<QString> _trackChoiceShowId() const;
    void _rememberTrackChoice(const PlayerTrack &track, bool isSubtitle);
    // Selects the tracks matching the show's remembered choices, silently.
    void _applyRememberedTracks();
    void _setShowControls(bool shown);
    // Hides the pointer while pointerHidden holds on an open page, and gives it back.
    void _updatePointer();
    void _setSessionChanged();

    // The desktop's media session (PlayerScreenMediaSession.cpp).
    void _publishMediaSession();
    void _updateMediaSession();
    void _raiseWindow();

    [[nodiscard]] QVariant startPositionValue() const;
    [[nodiscard]] QVariantList audioTrackValues() const;
    [[nodiscard]] QVariantList subtitleTrackValues() const;
    [[nodiscard]] QVariant currentAudioTrackValue() const;
    [[nodiscard]] QVariant currentSubtitleTrackValue() const;

    // Parameters.
    QString _title;
    QString _episodeTitle;
    QString _streamUrl;
    QString _imageUrl;
    QString _mediaId;
    QString _mediaType = QStringLiteral("movie");
    QString _nextEpisodeTitle;
    std::optional<qint64> _startPositionMs;
    QStringList _genres;
    bool _hasNextEpisode = false;
    bool _hasPreviousEpisode = false;
    QPointer<QWindow> _window;

    // Published while the page is open.
    std::unique_ptr<MediaSession> _mediaSession;

    // State. The video controller of the page is its MpvVideoView, bound to _player.
    MpvPlayer *_player = nullptr;
    bool _isResolving = true;
    bool _needsLogin = false;
    std::optional<QString> _resolvedStreamUrl;
    std::optional<QString> _errorMessage;
    int _openRetryCount = 0;
    bool _isPlaying = false;
    bool _isBuffering = false;
    qint64 _position = 0;
    qint64 _duration = 0;
    qint64 _bufferedPosition = 0;
    double _playbackRate = 1.0;
    std::optional<int> _videoWidth;
    std::optional<int> _videoHeight;
    QList<PlayerTrack> _audioTracks;
    QList<PlayerTrack> _subtitleTracks;
    std::optional<PlayerTrack> _currentAudioTrack;
    std::optional<PlayerTrack> _currentSubtitleTrack;
    QList<PlayerChapter> _chapters;
    std::optional<IntroSpan> _introSpan;
    bool _showSkipIntro = false;
    bool _isFullscreen = false;
    bool _isPipMode = false;
    bool _showPipControls = false;
    bool _showControls = true;
    // How many pages the navigator held when this one opened (itself included).
    int _pageDepthAtOpen = 0;
    bool _pointerOverControls = false;
    std::optional<QPointF> _pointerPosition;
    // This page holds the application's blank cursor.
    bool _holdsBlankCursor = false;
    bool _isDraggingProgress = false;
    double _dragProgressValue = 0;
    std::optional<qint64> _pendingResumeMs;
    bool _resumeApplied = false;
    std::optional<QString> _resumeToastText;
    bool _nextEpisodeTriggered = false;
    std::optional<QString> _feedbackText;
    QTimer _progressTimer;
    QTimer _hideControlsTimer;
    QTimer _feedbackTimer;
    QTimer _pipControlsTimer;
    QTimer _resumeToastTimer;
    QTimer _reopenTimer;

    bool _isOpen = false;
    // Number of the newest start of the stream; older ones drop their outcome.
    quint64 _startGeneration = 0;
    // One failure of one open is counted once, whatever libmpv logs about it.
    bool _openFailureCounted = false;
    // A stream was handed to the player before: the next open is a re-open.
    bool _hasOpened = false;
    bool _speedSheetOpen = false;
    bool _trackSheetOpen = false;
    // The show's remembered tracks are still to be applied to the stream being loaded: set
    // by every open of the stream, cleared once applied or when the viewer chooses by hand.
    bool _trackChoicePending = false;
    bool _isChangingFullscreen = false;
    bool _isChangingPip = false;
};

} // namespace zentu
