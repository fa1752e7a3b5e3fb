#include "MpvPlayer.h"

#include "LogCategories.h"
#include "MediaEngine.h"
#include "MpvApi.h"
#include "MpvPlayerTesting.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zentu {

namespace {

// Reply identifiers of the observed properties.
enum Observed : quint64 {
    kTimePos = 1,
    kDuration,
    kPause,
    kEofReached,
    kPausedForCache,
    kCacheTime,
    kSpeed,
    kWidth,
    kHeight,
    kTrackList,
    kSubText,
    kAudioId,
    kSubtitleId,
    kChapterList,
};

// A read that ended this far before the end is a dropped connection, not the end.
constexpr qint64 kDroppedStreamMarginMs = 2000;
// libmpv delivers a load's log lines on their own path: they may come after its end event.
constexpr int kEndFailureGraceMs = 300;

qint64 toMillis(double seconds) {
    return static_cast<qint64>(std::llround(seconds * 1000.0));
}

QByteArray secondsText(qint64 millis) {
    // The C locale is in force (MediaEngine), so the decimal separator is a dot.
    return QByteArray::number(static_cast<double>(millis) / 1000.0, 'f', 3);
}

QString nodeText(const mpv_node &node) {
    if (node.format == MPV_FORMAT_STRING && node.u.string != nullptr)
        return QString::fromUtf8(node.u.string);
    if (node.format == MPV_FORMAT_INT64)
        return QString::number(node.u.int64);
    return {};
}

// libmpv writes a channel count without a known layout as "unknown" and the count (what
// Matroska stores for most tracks): the count alone is what it means.
std::optional<QString> channelsText(const mpv_node &node) {
    const QString text = nodeText(node);
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression bareCount(QStringLiteral("^unknown(\\d+)$"));
    const QRegularExpressionMatch match = bareCount.match(text);
    return match.hasMatch() ? match.captured(1) : text;
}

std::optional<QString> optionalText(const mpv_node &node) {
    const QString text = nodeText(node);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

MpvPlayer::MpvPlayer(QObject *parent)
    : QObject(parent) {
    m_endFailureGrace.setSingleShot(true);
    m_endFailureGrace.setInterval(kEndFailureGraceMs);
    connect(&m_endFailureGrace, &QTimer::timeout, this, [this] {
        if (!m_errorReported)
            report(m_endFailure);
    });
    if (!MediaEngine::isAvailable()) {
        m_failure = MediaEngine::unavailableReason();
        return;
    }
    MpvHandle::Options options = defaultOptions();
    options += MpvPlayerTesting::extraOptions();
    QString failure;
    m_core = MpvHandle::create(options, &failure);
    if (!m_core) {
        m_failure = failure;
        qCWarning(lcPlayer).noquote() << "libmpv could not start:" << failure;
        return;
    }
    mpv_handle *handle = m_core->get();
    // Nested opens (playlists inside a stream) stay on the network protocols too.
    mpv_node whitelistValue{};
    QByteArray protocols("http,https,tls,tcp,crypto");
    whitelistValue.format = MPV_FORMAT_STRING;
    whitelistValue.u.string = protocols.data();
    char key[] = "protocol_whitelist";
    char *keys[] = {key};
    mpv_node_list map{1, &whitelistValue, keys};
    mpv_node lavfOptions{};
    lavfOptions.format = MPV_FORMAT_NODE_MAP;
    lavfOptions.u.list = &map;
    if (const int result =
            libmpv().set_property(handle, "demuxer-lavf-o", MPV_FORMAT_NODE, &lavfOptions);
        result < 0) {
        qCWarning(lcPlayer) << "demuxer-lavf-o:" << libmpv().error_string(result);
    }
    libmpv().request_log_messages(handle, "error");
    observeProperties();
    libmpv().set_wakeup_callback(handle, &MpvPlayer::onWakeup, this);
}

MpvPlayer::~MpvPlayer() {
    dispose();
}

MpvHandle::Options MpvPlayer::defaultOptions() {
    return {
        // Frames go to the app's video item through the render API.
        {"vo", "libmpv"},
        {"hwdec", "auto-safe"},
        // Nothing of mpv's own: no configuration files, scripts, on-screen controller,
        // key bindings, terminal or youtube-dl.
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"input-terminal", "no"},
        {"terminal", "no"},
        {"osd-level", "0"},
        // The view draws the subtitle text itself.
        {"sub-visibility", "no"},
        // A file may not pull in others (edit lists, reference files).
        {"access-references", "no"},
        // The last frame stays up at the end instead of an empty core.
        {"keep-open", "yes"},
        {"idle", "yes"},
        // Frames are handed over when due rather than early: otherwise libmpv holds Qt's
        // render thread in a wait until each frame's display time.
        {"video-timing-offset", "0"},
        // Cheap scaling: the picture is drawn into a window, not studied.
        {"scale", "bilinear"},
        {"dscale", "bilinear"},
        {"cscale", "bilinear"},
        {"audio-client-name", "ZENTU"},
    };
}

bool MpvPlayer::isAllowedAddress(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

bool MpvPlayer::isPlaybackError(const QByteArray &module, const QString &text) {
    // Without a sound device libmpv plays the picture on, in silence: not a failure.
    if (module == "cplayer" && text.contains(u"-> no sound"))
        return false;
    if (module == "file" || module == "vd" || module == "ad" || module == "cplayer" ||
        module == "stream")
        return true;
    return module == "ffmpeg" && text.startsWith(u"tcp:");
}

std::optional<QString> MpvPlayer::failure() const {
    return m_failure;
}

QString MpvPlayer::unavailableText() {
    // The details went to the log when the core failed; callers show this one.
    return QStringLiteral("the media engine is unavailable");
}

void MpvPlayer::observeProperties() {
    mpv_handle *handle = m_core->get();
    libmpv().observe_property(handle, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    libmpv().observe_property(handle, kDuration, "duration", MPV_FORMAT_DOUBLE);
    libmpv().observe_property(handle, kPause, "pause", MPV_FORMAT_FLAG);
    libmpv().observe_property(handle, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    libmpv().observe_property(handle, kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    libmpv().observe_property(handle, kCacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE);
    libmpv().observe_property(handle, kSpeed, "speed", MPV_FORMAT_DOUBLE);
    libmpv().observe_property(handle, kWidth, "width", MPV_FORMAT_INT64);
    libmpv().observe_property(handle, kHeight, "height", MPV_FORMAT_INT64);
    libmpv().observe_property(handle, kTrackList, "track-list", MPV_FORMAT_NODE);
    libmpv().observe_property(handle, kSubText, "sub-text", MPV_FORMAT_STRING);
    libmpv().observe_property(handle, kChapterList, "chapter-list", MPV_FORMAT_NODE);
    // libmpv re-reads "track-list" for observers only when tracks come or go: a switch of
    // track is seen here, and the list (with its "selected" flags) read anew.
    libmpv().observe_property(handle, kAudioId, "aid", MPV_FORMAT_STRING);
    libmpv().observe_property(handle, kSubtitleId, "sid", MPV_FORMAT_STRING);
}

std::optional<QString> MpvPlayer::setPropertyText(const QString &name, const QString &value) {
    if (!m_core)
        return unavailableText();
    const QByteArray key = name.toUtf8();
    const QByteArray text = value.toUtf8();
    const int result =
        libmpv().set_property_string(m_core->get(), key.constData(), text.constData());
    if (result < 0)
        return QStringLiteral("%1: %2").arg(name, QString::fromUtf8(libmpv().error_string(result)));
    return std::nullopt;
}

std::optional<QString> MpvPlayer::open(const QString &address, const Headers &headers,
                                       std::optional<qint64> startMs) {
    if (!m_core)
        return unavailableText();
    if (!isAllowedAddress(address))
        return QStringLiteral("refusing to open an address that is not http or https");

    // The headers go as a list value, never spliced into a command or option string.
    std::vector<QByteArray> lines;
    lines.reserve(static_cast<size_t>(headers.size()));
    for (const auto &[name, value] : headers) {
        const QByteArray line = name + ": " + value;
        if (line.contains('\r') || line.contains('\n'))
            return QStringLiteral("refusing a request header with a line break");
        lines.push_back(line);
    }
    std::vector<mpv_node> values(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        values[i].format = MPV_FORMAT_STRING;
        values[i].u.string = lines[i].data();
    }
    mpv_node_list list{static_cast<int>(values.size()), values.data(), nullptr};
    mpv_node node{};
    node.format = MPV_FORMAT_NODE_ARRAY;
    node.u.list = &list;
    if (const int result =
            libmpv().set_property(m_core->get(), "http-header-fields", MPV_FORMAT_NODE, &node);
        result < 0) {
        return QStringLiteral("http-header-fields: %1")
            .arg(QString::fromUtf8(libmpv().error_string(result)));
    }

    const Load request{address, startMs};
    if (m_videoOutput == VideoOutput::Waiting) {
        // Loading before the render context exists would leave the video output without
        // one; the load runs as soon as the item reports it can draw.
        m_pendingLoad = request;
        return std::nullopt;
    }
    return load(request);
}

std::optional<QString> MpvPlayer::load(const Load &request) {
    // Playback starts on open, also after a stream that ended: keep-open pauses at the end,
    // and that pause may land after this call, so it is lifted again once the file is in.
    libmpv().set_property_string(m_core->get(), "pause", "no");
    m_playWhenLoaded = true;
    const QByteArray address = request.address.toUtf8();
    QByteArray options;
    if (request.startMs && *request.startMs > 0)
        options = "start=" + secondsText(*request.startMs);
    std::vector<const char *> arguments{"loadfile", address.constData(), "replace"};
    if (!options.isEmpty())
        arguments.push_back(options.constData());
    arguments.push_back(nullptr);
    const int result = libmpv().command(m_core->get(), arguments.data());
    if (result < 0)
        return QStringLiteral("loadfile: %1").arg(QString::fromUtf8(libmpv().error_string(result)));
    return std::nullopt;
}

void MpvPlayer::command(std::initializer_list<const char *> arguments) {
    if (!m_core)
        return;
    std::vector<const char *> list(arguments);
    list.push_back(nullptr);
    // Fire and forget: the outcome shows in the observed properties.
    libmpv().command_async(m_core->get(), 0, list.data());
}

void MpvPlayer::play() {
    command({"set", "pause", "no"});
}

// A pause asked for while the file still opens holds: the open's own start must not undo it.
void MpvPlayer::pause() {
    m_playWhenLoaded = false;
    command({"set", "pause", "yes"});
}

void MpvPlayer::togglePause() {
    m_playWhenLoaded = false;
    command({"cycle", "pause"});
}

void MpvPlayer::stop() {
    m_pendingLoad.reset();
    command({"stop"});
}

void MpvPlayer::seek(qint64 positionMs) {
    const QByteArray seconds = secondsText(std::max<qint64>(0, positionMs));
    command({"seek", seconds.constData(), "absolute"});
}

void MpvPlayer::setRate(double rate) {
    const QByteArray text = QByteArray::number(rate, 'f', 3);
    command({"set", "speed", text.constData()});
}

void MpvPlayer::setVolume(double volume) {
    if (!m_core)
        return;
    // Set at once, not queued: the next volume key reads the volume this one gave.
    double value = std::clamp(volume, 0.0, 100.0);
    libmpv().set_property(m_core->get(), "volume", MPV_FORMAT_DOUBLE, &value);
}

double MpvPlayer::volume() const {
    double value = 100;
    if (m_core)
        libmpv().get_property(m_core->get(), "volume", MPV_FORMAT_DOUBLE, &value);
    return value;
}

void MpvPlayer::selectAudioTrack(const QString &id) {
    const QByteArray text = id.toUtf8();
    command({"set", "aid", text.constData()});
}

void MpvPlayer::selectSubtitleTrack(const QString &id) {
    const QByteArray text = id.toUtf8();
    command({"set", "sid", text.constData()});
}

void MpvPlayer::setCoverFit(bool cover) {
    // panscan 1 crops the picture until it fills the view without bars.
    command({"set", "panscan", cover ? "1.0" : "0.0"});
}

void MpvPlayer::dispose() {
    if (!m_core)
        return;
    mpv_handle *handle = m_core->get();
    // Silence at once, even if the renderer keeps the core a moment longer. Not waited
    // for: the UI thread never blocks on the core while the video output may need it.
    const char *stopCommand[] = {"stop", nullptr};
    libmpv().command_async(handle, 0, stopCommand);
    // After this returns libmpv never calls back into this object.
    libmpv().set_wakeup_callback(handle, nullptr, nullptr);
    m_core.reset();
    m_pendingLoad.reset();
    m_endFailureGrace.stop();
    m_failure = QStringLiteral("the player is closed");
    emit disposed();
}

void MpvPlayer::attachVideoOutput() {
    if (m_videoOutput == VideoOutput::None)
        m_videoOutput = VideoOutput::Waiting;
}

void MpvPlayer::videoOutputReady() {
    m_videoOutput = VideoOutput::Ready;
    if (!m_pendingLoad || !m_core)
        return;
    const Load request = *m_pendingLoad;
    m_pendingLoad.reset();
    if (const auto failure = load(request))
        report(*failure);
}

void MpvPlayer::videoOutputFailed(const QString &reason) {
    m_videoOutput = VideoOutput::None;
    m_pendingLoad.reset();
    report(QStringLiteral("Could not start the video output: %1").arg(reason));
}

void MpvPlayer::detachVideoOutput() {
    m_videoOutput = VideoOutput::None;
}

void MpvPlayer::onWakeup(void *context) {
    // Any libmpv thread. Only a flag and a queued call: the events are read on the UI
    // thread, in order.
    auto *self = static_cast<MpvPlayer *>(context);
    if (self->m_drainQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(self, "drainEvents", Qt::QueuedConnection);
}

void MpvPlayer::drainEvents() {
    m_drainQueued = false;
    while (m_core) {
        const mpv_event *event = libmpv().wait_event(m_core->get(), 0);
        if (event == nullptr || event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event) {
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        m_endFailureGrace.stop();
        m_fileLoaded = false;
        m_opening = true;
        m_eof = false;
        m_positionMs = -1;
        m_durationMs = 0;
        m_errorReported = false;
        m_readFailed = false;
        updatePlaying();
        updateBuffering();
        break;
    case MPV_EVENT_FILE_LOADED:
        m_fileLoaded = true;
        if (m_playWhenLoaded) {
            m_playWhenLoaded = false;
            play();
        }
        updatePlaying();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        m_opening = false;
        updateBuffering();
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        m_fileLoaded = false;
        m_opening = false;
        updatePlaying();
        updateBuffering();
        // Failures are described by libmpv's log lines; this covers the ones that are not.
        if (end != nullptr && end->reason == MPV_END_FILE_REASON_ERROR && !m_errorReported) {
            m_endFailure = QStringLiteral("Playback failed: %1")
                               .arg(QString::fromUtf8(libmpv().error_string(end->error)));
            m_endFailureGrace.start();
        }
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *message = static_cast<const mpv_event_log_message *>(event.data);
        if (message == nullptr)
            break;
        const QByteArray module(message->prefix);
        const QString text = QString::fromUtf8(message->text).trimmed();
        if (module == "ffmpeg" && m_fileLoaded &&
            (text.startsWith(u"http:") || text.startsWith(u"tcp:")))
            m_readFailed = true;
        if (isPlaybackError(module, text))
            report(text, module != "ffmpeg");
        else if (module == "cplayer")
            qCWarning(lcPlayer).noquote() << text;
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE:
        if (event.data != nullptr)
            handleProperty(*static_cast<const mpv_event_property *>(event.data));
        break;
    case MPV_EVENT_SHUTDOWN:
        // Nothing here asks the core to quit; if it does anyway, the session is over.
        report(QStringLiteral("The media engine stopped"));
        libmpv().set_wakeup_callback(m_core->get(), nullptr, nullptr);
        m_core.reset();
        m_failure = QStringLiteral("the media engine stopped");
        break;
    default:
        break;
    }
}

void MpvPlayer::handleProperty(const mpv_event_property &property) {
    const bool present = property.format != MPV_FORMAT_NONE && property.data != nullptr;
    const auto flag = [&] { return present && *static_cast<const int *>(property.data) != 0; };
    const auto number = [&] { return *static_cast<const double *>(property.data); };
    if (property.name == nullptr)
        return;
    const QByteArray name(property.name);
    if (name == "time-pos") {
        if (!present)
            return;
        const qint64 position = std::max<qint64>(0, toMillis(number()));
        if (position == m_positionMs)
            return;
        m_positionMs = position;
        emit positionChanged(position);
    } else if (name == "duration") {
        if (!present)
            return;
        m_durationMs = toMillis(number());
        emit durationChanged(m_durationMs);
    } else if (name == "pause") {
        m_paused = flag();
        updatePlaying();
    } else if (name == "eof-reached") {
        m_eof = flag();
        updatePlaying();
        if (m_eof)
            checkForDroppedStream();
    } else if (name == "paused-for-cache") {
        m_pausedForCache = flag();
        updateBuffering();
    } else if (name == "demuxer-cache-time") {
        if (present)
            emit bufferEndChanged(toMillis(number()));
    } else if (name == "speed") {
        if (present)
            emit rateChanged(number());
    } else if (name == "width" || name == "height") {
        const int value =
            present ? static_cast<int>(*static_cast<const int64_t *>(property.data)) : 0;
        if (name == "width")
            emit videoWidthChanged(value);
        else
            emit videoHeightChanged(value);
    } else if (name == "track-list") {
        if (present)
            handleTrackList(*static_cast<const mpv_node *>(property.data));
    } else if (name == "chapter-list") {
        if (present)
            handleChapterList(*static_cast<const mpv_node *>(property.data));
        else
            emit chaptersChanged({});
    } else if (name == "aid" || name == "sid") {
        refreshTrackList();
    } else if (name == "sub-text") {
        const QString text =
            present ? QString::fromUtf8(*static_cast<char *const *>(property.data)) : QString();
        if (text != m_subtitleText) {
            m_subtitleText = text;
            emit subtitleTextChanged();
        }
    }
}

void MpvPlayer::refreshTrackList() {
    if (!m_core || !m_fileLoaded)
        return;
    mpv_node list;
    if (libmpv().get_property(m_core->get(), "track-list", MPV_FORMAT_NODE, &list) < 0)
        return;
    handleTrackList(list);
    libmpv().free_node_contents(&list);
}

void MpvPlayer::handleTrackList(const mpv_node &list) {
    QList<PlayerTrack> audio{PlayerTrack::choice(QStringLiteral("auto")),
                             PlayerTrack::choice(QStringLiteral("no"))};
    QList<PlayerTrack> subtitles = audio;
    std::optional<PlayerTrack> selectedAudio;
    std::optional<PlayerTrack> selectedSubtitle;
    if (list.format == MPV_FORMAT_NODE_ARRAY && list.u.list != nullptr) {
        for (int i = 0; i < list.u.list->num; ++i) {
            const mpv_node &entry = list.u.list->values[i];
            if (entry.format != MPV_FORMAT_NODE_MAP || entry.u.list == nullptr)
                continue;
            PlayerTrack track;
            QString type;
            bool selected = false;
            for (int k = 0; k < entry.u.list->num; ++k) {
                const QByteArray key(entry.u.list->keys[k]);
                const mpv_node &value = entry.u.list->values[k];
                if (key == "id")
                    track.id = nodeText(value);
                else if (key == "type")
                    type = nodeText(value);
                else if (key == "title")
                    track.title = optionalText(value);
                else if (key == "lang")
                    track.language = optionalText(value);
                else if (key == "codec")
                    track.codec = optionalText(value);
                else if (key == "demux-channels")
                    track.channels = channelsText(value);
                else if (key == "selected")
                    selected = value.format == MPV_FORMAT_FLAG && value.u.flag != 0;
            }
            if (type == u"audio") {
                audio.append(track);
                if (selected)
                    selectedAudio = track;
            } else if (type == u"sub") {
                subtitles.append(track);
                if (selected)
                    selectedSubtitle = track;
            }
        }
    }
    emit tracksChanged(audio, subtitles);
    emit selectedTracksChanged(selectedAudio, selectedSubtitle);
}

void MpvPlayer::handleChapterList(const mpv_node &list) {
    QList<PlayerChapter> chapters;
    if (list.format == MPV_FORMAT_NODE_ARRAY && list.u.list != nullptr) {
        for (int i = 0; i < list.u.list->num; ++i) {
            const mpv_node &entry = list.u.list->values[i];
            if (entry.format != MPV_FORMAT_NODE_MAP || entry.u.list == nullptr)
                continue;
            PlayerChapter chapter;
            for (int k = 0; k < entry.u.list->num; ++k) {
                const QByteArray key(entry.u.list->keys[k]);
                const mpv_node &value = entry.u.list->values[k];
                if (key == "title")
                    chapter.title = nodeText(value);
                else if (key == "time" && value.format == MPV_FORMAT_DOUBLE)
                    chapter.startMs = std::max<qint64>(0, toMillis(value.u.double_));
            }
            chapters.append(chapter);
        }
    }
    emit chaptersChanged(chapters);
}

void MpvPlayer::report(const QString &message, bool failsLoad) {
    // FFmpeg's TCP lines come and go while it reconnects; only the core's own lines say
    // that this load failed.
    if (failsLoad)
        m_errorReported = true;
    emit errorOccurred(message);
}

void MpvPlayer::updatePlaying() {
    // Playing means a file is open, running and not at its end: a load that fails never
    // counts as playing.
    const bool playing = m_fileLoaded && !m_paused && !m_eof;
    if (playing == m_playing)
        return;
    m_playing = playing;
    emit playingChanged(playing);
}

void MpvPlayer::updateBuffering() {
    const bool buffering = m_opening || m_pausedForCache;
    if (buffering == m_buffering)
        return;
    m_buffering = buffering;
    emit bufferingChanged(buffering);
}

void MpvPlayer::checkForDroppedStream() {
    // FFmpeg's reconnects gave up and the demuxer took the cut for the end of the file:
    // reported as the failure it is, so the session can open the stream again.
    if (!m_fileLoaded || !m_readFailed || m_errorReported || m_durationMs <= 0 ||
        m_positionMs < 0 || m_positionMs >= m_durationMs - kDroppedStreamMarginMs)
        return;
    report(QStringLiteral("Failed to open the rest of the stream after the connection dropped "
                          "(at %1 s of %2 s)")
               .arg(static_cast<double>(m_positionMs) / 1000.0, 0, 'f', 1)
               .arg(static_cast<double>(m_durationMs) / 1000.0, 0, 'f', 1));
}

} // namespace zentu
