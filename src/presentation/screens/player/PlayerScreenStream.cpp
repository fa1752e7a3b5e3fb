// Starting the stream: sign-in check, resolution, libmpv tuning, opening, and what happens
// when the player reports a failure.
#include "PlayerScreen.h"

#include "ApiService.h"
#include "LogCategories.h"
#include "LogRedaction.h"
#include "MpvPlayer.h"
#include "PageFlows.h"
#include "UserProfile.h"

#include <QRegularExpression>

namespace zentu {

namespace {

// libmpv's cache and network behaviour for a stream, in the order they are set.
const QList<QPair<QString, QString>> &bufferingProperties() {
    static const QList<QPair<QString, QString>> s_properties{
        {QStringLiteral("demuxer-readahead-secs"), QStringLiteral("120")},
        {QStringLiteral("cache-secs"), QStringLiteral("120")},
        // 128 MiB ahead and 64 MiB behind: what a stream may cost in memory.
        {QStringLiteral("demuxer-max-bytes"), QStringLiteral("134217728")},
        {QStringLiteral("demuxer-max-back-bytes"), QStringLiteral("67108864")},
        {QStringLiteral("force-seekable"), QStringLiteral("yes")},
        {QStringLiteral("demuxer-lavf-buffersize"), QStringLiteral("1048576")},
        {QStringLiteral("stream-lavf-o"),
         QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_delay_max=10,"
                        "reconnect_on_network_error=1,reconnect_on_http_error=5xx")},
        {QStringLiteral("network-timeout"), QStringLiteral("120")},
        {QStringLiteral("user-agent"), PlayerScreen::kStreamUserAgent},
    };
    return s_properties;
}

bool containsAny(const QString &text, std::initializer_list<const char16_t *> needles) {
    return std::any_of(needles.begin(), needles.end(), [&text](const char16_t *needle) {
        return text.contains(QStringView(needle));
    });
}

} // namespace

void PlayerScreen::_configureBuffering() {
    for (const auto &[name, value] : bufferingProperties()) {
        if (const auto failure = player()->setPropertyText(name, value)) {
            // Playback goes on with libmpv's own values for the rest.
            qCWarning(lcPlayer).noquote() << u"Configuración de buffering mpv: "_qs + *failure;
            return;
        }
    }
}

void PlayerScreen::retry() {
    if (_isOpen)
        static_cast<void>(_resolveAndStartStream(true));
}

QCoro::Task<void> PlayerScreen::_resolveAndStartStream(bool isManual) {
    QPointer<PlayerScreen> self(this);
    const quint64 generation = ++_startGeneration;
    // This start replaces any automatic re-open still waiting.
    _reopenTimer.stop();
    if (isManual)
        _openRetryCount = 0;
    _isResolving = true;
    _needsLogin = false;
    _errorMessage.reset();
    emit sessionChanged();

    auto tokenRequest = ApiService::instance()->getSavedToken();
    const std::optional<QString> token = co_await tokenRequest;
    if (!self || !_isOpen || generation != _startGeneration)
        co_return;
    if (!token || token->isEmpty()) {
        // Not an error: the sign-in panel, and no request to the service.
        _isResolving = false;
        _needsLogin = true;
        emit sessionChanged();
        co_return;
    }

    auto resolveRequest = ApiService::instance()->resolveStream(_streamUrl);
    const StreamResolution resolution = co_await resolveRequest;
    if (!self || !_isOpen || generation != _startGeneration)
        co_return;
    if (resolution.streamUrl && !resolution.streamUrl->isEmpty()) {
        _resolvedStreamUrl = *resolution.streamUrl;
        _isResolving = false;
        emit sessionChanged();
        _openResolved(*resolution.streamUrl);
        co_return;
    }
    _isResolving = false;
    _errorMessage = resolution.message ? _formatUserFriendlyError(*resolution.message)
                                       : tr("No se pudo resolver el token de streaming de ZENTU.");
    emit sessionChanged();
}

void PlayerScreen::_openResolved(const QString &address) {
    _configureBuffering();
    const std::optional<qint64> from = _reopenPosition();
    _openFailureCounted = false;
    _hasOpened = true;
    // Every load starts from libmpv's own selection: the show's remembered tracks go on it
    // once the stream's tracks are known.
    _trackChoicePending = true;
    const MpvPlayer::Headers headers{{"User-Agent", kStreamUserAgent.toUtf8()}};
    if (const auto failure = player()->open(address, headers, from)) {
        qCWarning(lcPlayer).noquote() << "Could not open the stream:" << redactForLog(*failure);
        _showError(_formatUserFriendlyError(*failure));
        return;
    }
    if (from)
        _showResumeToast(*from);
    emit streamOpened(address);
    _resetHideControlsTimer();
}

std::optional<qint64> PlayerScreen::_reopenPosition() {
    // A re-open (automatic, "Reintentar", after signing in) continues where playback was,
    // so the next save cannot overwrite the viewer's position with the first seconds. A
    // resume that has not happened yet is left to the resume seek.
    if (!_hasOpened || (_pendingResumeMs && !_resumeApplied))
        return std::nullopt;
    if (_position <= kResumeThresholdMs)
        return std::nullopt;
    return _position;
}

void PlayerScreen::_handlePlayerError(const QString &message) {
    qCWarning(lcPlayer).noquote() << u"[ZENTU Player MPV Log/Error]: "_qs + redactForLog(message);
    if (!_isOpen || message.isEmpty())
        return;
    const QString lower = message.toLower();
    // FFmpeg's read and TCP/TLS noise while it reconnects on its own.
    if (containsAny(lower, {u"ffurl_read", u"0xffffff", u"tcp:", u"tls:"}))
        return;
    if (lower.contains(u"failed to open") || lower.contains(u"cannot open")) {
        // libmpv may describe one failed open in several lines: it counts once.
        if (_openFailureCounted)
            return;
        _openFailureCounted = true;
        if (_openRetryCount < kMaxAutomaticReopens) {
            ++_openRetryCount;
            qCWarning(lcPlayer).noquote()
                << u"[ZENTU Player]: Reintentando apertura de stream (%1/2)..."_qs.arg(
                       _openRetryCount);
            _scheduleReopen();
            emit sessionChanged();
            return;
        }
    }
    _showError(_formatUserFriendlyError(message));
}

void PlayerScreen::_scheduleReopen() {
    _reopenTimer.start();
    emit bufferingSpinnerChanged();
}

void PlayerScreen::_showError(const QString &message) {
    _reopenTimer.stop();
    _errorMessage = message;
    // The panel replaces the video: nothing goes on playing behind it. The last position
    // stays known, for the save at closing and for "Reintentar".
    if (_player)
        _player->stop();
    emit sessionChanged();
}

QString PlayerScreen::_formatUserFriendlyError(const QString &raw) {
    static const QRegularExpression addresses(QStringLiteral("https?://[^\\s]+"));
    QString cleaned = raw;
    cleaned.remove(addresses);
    cleaned = cleaned.toLower();
    if (containsAny(cleaned,
                    {u"ffurl_read", u"0xffffff", u"tcp:", u"connection refused",
                     u"connection reset", u"connection closed", u"timed out", u"etimedout",
                     u"network", u"broken pipe", u"end of file", u"eof", u"failed to open"}))
        return tr("Se interrumpió la conexión con el servidor de streaming. Por favor, verifica "
                  "tu conexión a internet o reintenta.");
    if (containsAny(cleaned, {u"403", u"forbidden"}))
        return tr("El enlace de streaming ha expirado o no tienes permisos suficientes.");
    if (containsAny(cleaned, {u"404", u"not found"}))
        return tr("El contenido solicitado no se encuentra disponible temporalmente.");
    if (containsAny(cleaned, {u"codec", u"format", u"demux"}))
        return tr("El formato de video o audio no es compatible con el dispositivo.");
    if (containsAny(cleaned, {u"token", u"resolv"}))
        return tr("No se pudo obtener el enlace de reproducción. Reintenta en unos instantes.");
    return tr("Ocurrió un error al reproducir el video. Por favor, reintenta.");
}

QString PlayerScreen::redactForLog(const QString &message) {
    return redactAddressesForLog(message);
}

void PlayerScreen::openLogin() {
    if (_isOpen && _needsLogin)
        static_cast<void>(_openLogin());
}

QCoro::Task<void> PlayerScreen::_openLogin() {
    QPointer<PlayerScreen> self(this);
    // The account is ready (its profile active) when this returns, so the progress of what
    // plays next is kept under that profile.
    auto signingIn = PageFlows::instance()->signIn();
    const std::optional<UserProfile> user = co_await signingIn;
    if (!self || !_isOpen || !user)
        co_return;
    auto start = _resolveAndStartStream(false);
    co_await start;
}

} // namespace zentu
