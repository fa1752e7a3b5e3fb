/*
 * Runs three sign-in routes side by side: a Telegram QR session, an activation code and a pasted
 * token. open() starts the first two as coroutines, whose answers fill the session or code and
 * start the polling timers; submitToken() starts the third. Whichever check returns a user calls
 * _onAuthSuccess, which stops the other timers, keeps the profile and starts the success pause;
 * _finishWithSuccess then closes the screen and reports the result. The routes share _isOpen and
 * _isAuthenticated, which decide whether a late answer or timer tick may still act.
 */
#include "LoginScreen.h"

#include "ApiService.h"
#include "PageNavigator.h"
#include "SignInConstants.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace zentu {

namespace {

// A present, non-empty text under key of a service answer.
std::optional<QString> textOf(const std::optional<QVariantMap> &answer, const QString &key) {
    if (!answer)
        return std::nullopt;
    const QVariant value = answer->value(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// "expires_in" as whole seconds. Absent or unreadable gives the default; a value out of all
// proportion is held to a day, so the countdown's arithmetic stays in range.
int secondsOf(const QVariantMap &answer) {
    const QVariant value = answer.value(QStringLiteral("expires_in"));
    if (!value.isValid() || value.isNull())
        return LoginScreen::kDefaultCodeSeconds;
    bool ok = false;
    const double seconds = value.toDouble(&ok);
    // Infinity and NaN must be turned away here, since clamp cannot bring NaN into range and
    // converting it to int is undefined.
    if (!ok || !std::isfinite(seconds))
        return LoginScreen::kDefaultCodeSeconds;
    constexpr double kDay = 24 * 60 * 60;
    // Clamping comes before the cast so that the double fits an int: 90.7 gives 90, 0.4 gives 1
    // and 200000 gives 86400.
    return static_cast<int>(std::clamp(std::floor(seconds), 1.0, kDay));
}

// Drawn by codeGlyphs() until a first code arrives; the activationCode property stays empty
// meanwhile, and there is nothing to copy.
const QString kPlaceholderCode = QStringLiteral("ZEN-0000");

} // namespace

LoginScreen::Intervals LoginScreen::s_intervals;

LoginScreen::LoginScreen(QObject *parent)
    : QObject(parent) {
    _qrPollTimer.setInterval(s_intervals.qrPoll);
    _codePollTimer.setInterval(s_intervals.codePoll);
    _countdownTimer.setInterval(s_intervals.countdownTick);
    _successTimer.setInterval(s_intervals.successPause);
    _successTimer.setSingleShot(true);
    connect(&_qrPollTimer, &QTimer::timeout, this, [this] {
        // Each tick starts a check without waiting for the previous one, so answers may overlap.
        // Discarding the task does not cancel it: a QCoro coroutine starts at once and runs on by
        // itself.
        if (_qrSessionId && _isOpen && !_isAuthenticated)
            static_cast<void>(_checkTelegramQr(*_qrSessionId));
    });
    connect(&_codePollTimer, &QTimer::timeout, this, [this] {
        if (_activationCode && _isOpen && !_isAuthenticated)
            static_cast<void>(_checkActivationCode(*_activationCode));
    });
    connect(&_countdownTimer, &QTimer::timeout, this, &LoginScreen::_onCountdownTick);
    // The status line reads the code's state as well as its seconds.
    connect(this, &LoginScreen::codeChanged, this, &LoginScreen::countdownChanged);
    connect(&_successTimer, &QTimer::timeout, this, &LoginScreen::_finishWithSuccess);
}

LoginScreen::~LoginScreen() {
    close();
}

// --- Opening and closing ---

void LoginScreen::open() {
    if (_isOpen || _isFinished)
        return;
    // Must be set before the two fetches, because they drop their answers when the screen is not
    // open.
    _isOpen = true;
    emit openChanged();
    static_cast<void>(_fetchTelegramQr());
    static_cast<void>(_fetchActivationCode());
}

void LoginScreen::close() {
    if (!_isOpen)
        return;
    _isOpen = false;
    _qrPollTimer.stop();
    _countdownTimer.stop();
    _codePollTimer.stop();
    _successTimer.stop();
    _token.clear();
    _token.squeeze();
    // Both signals go out after all the state has changed, so a slot reading isOpen or token sees
    // the final values.
    emit openChanged();
    emit tokenChanged();
}

void LoginScreen::dismiss() {
    // Closing first means the timers are stopped and the token is gone before the opener hears of
    // the result. On a screen that is already closed, _finish still runs, guarded by its own flag.
    close();
    _finish(QVariant());
}

void LoginScreen::_finish(const QVariant &result) {
    if (_isFinished)
        return;
    // Set before the signal, so a slot that calls dismiss() in response cannot send a second
    // result.
    _isFinished = true;
    emit finished(result);
    if (_isPage)
        PageNavigator::instance()->pop(result);
}

void LoginScreen::setIsPage(bool isPage) {
    if (isPage == _isPage)
        return;
    _isPage = isPage;
    emit isPageChanged();
}

// --- Method selector and guidance ---

void LoginScreen::selectMethod(int method) {
    if (method < kMethodQr || method > kMethodToken)
        return;
    // Done before the equality check, so choosing the method already on view also clears an old
    // error.
    _setErrorMessage(std::nullopt);
    if (method == _selectedMethod)
        return;
    _selectedMethod = method;
    emit selectedMethodChanged();
}

QStringList LoginScreen::guidanceSteps() const {
    const QString handle = SignInConstants::telegramBotHandle();
    switch (_selectedMethod) {
    case kMethodCode:
        // The two-argument arg() fills both markers in one pass, so a percent sequence inside the
        // address is not mistaken for %2.
        return {tr("En tu teléfono, tablet o PC entra a %1 o envía /activar a @%2.")
                    .arg(SignInConstants::webActivationUrl(), handle),
                tr("Introduce el código mostrado en esta pantalla."),
                tr("¡Listo! La sesión se iniciará de forma automática en este televisor o "
                   "equipo.")};
    case kMethodToken:
        return {tr("Genera o copia tu token de acceso desde @%1.").arg(handle),
                tr("Pega el token en el campo a la derecha."),
                tr("Pulsa \"Iniciar Sesión\" para autorizar este dispositivo.")};
    default:
        return {tr("Abre la app de Telegram en tu teléfono o tablet."),
                tr("Ve a Ajustes > Dispositivos > Vincular dispositivo."),
                tr("Apunta la cámara de tu teléfono hacia el código QR.")};
    }
}

QString LoginScreen::webActivationUrl() {
    return SignInConstants::webActivationUrl();
}

QString LoginScreen::accountLine() {
    return tr("¿Necesitas una cuenta? Créala en @%1").arg(SignInConstants::telegramBotHandle());
}

// --- Telegram QR ---

QString LoginScreen::qrCodeText() const {
    // Without a session the code still leads somewhere useful: the service's bot.
    return _qrLoginLink.value_or(SignInConstants::telegramBotLink());
}

QCoro::Task<void> LoginScreen::_fetchTelegramQr() {
    // The screen may be destroyed during the wait below. The pointer then turns null, and it has
    // to be tested before _isOpen or any other member is touched.
    QPointer<LoginScreen> self(this);
    _isLoadingQr = true;
    _qrPollTimer.stop();
    emit qrChanged();

    auto request = ApiService::instance()->generateTelegramQrSession();
    const std::optional<QVariantMap> session = co_await request;
    if (!self || !_isOpen)
        co_return;

    const std::optional<QString> sessionId = textOf(session, QString::fromLatin1("session_id"));
    const std::optional<QString> link = textOf(session, QString::fromLatin1("qr_link"));
    _isLoadingQr = false;
    // Both parts are needed: the link is what the viewer scans, the id is what the poll timer asks
    // about.
    if (sessionId && link) {
        _qrSessionId = sessionId;
        _qrLoginLink = link;
        emit qrChanged();
        _startTelegramQrPolling();
    } else {
        // The bot's link stands in; the session is not asked for again on this page.
        emit qrChanged();
    }
}

void LoginScreen::_startTelegramQrPolling() {
    // Another method may have succeeded while the session was being fetched; starting now would
    // undo the stop made in _onAuthSuccess.
    if (_isAuthenticated)
        return;
    _qrPollTimer.start();
}

// The id is taken by value so that the coroutine owns its copy across the wait. An answer without
// a user leaves the timer running, and the next tick asks again.
QCoro::Task<void> LoginScreen::_checkTelegramQr(QString sessionId) {
    QPointer<LoginScreen> self(this);
    auto request = ApiService::instance()->checkTelegramQrSession(sessionId);
    const std::optional<UserProfile> user = co_await request;
    if (!self || !_isOpen || !user)
        co_return;
    _qrPollTimer.stop();
    _onAuthSuccess(*user);
}

void LoginScreen::copyQrLink() const {
    _copyQrLink();
}

void LoginScreen::_copyQrLink() const {
    // Copies the session's link only; the bot link that qrCodeText() falls back to is not copied.
    if (_qrLoginLink)
        QGuiApplication::clipboard()->setText(*_qrLoginLink);
}

// --- TV activation code ---

void LoginScreen::requestNewCode() {
    if (_isOpen && !_isLoadingCode && !_isAuthenticated)
        static_cast<void>(_fetchActivationCode());
}

QCoro::Task<void> LoginScreen::_fetchActivationCode() {
    QPointer<LoginScreen> self(this);
    // Closing and reopening can leave two requests under way. If the first took number 1 and the
    // second 2, the first answer finds 1 != 2 and leaves without touching the loading flag, which
    // now belongs to the second.
    const quint64 generation = ++_codeGeneration;
    // What is left of the code on view, should no new one come.
    const bool previousStillValid = _activationCode.has_value() && !_isCodeExpired;
    const int secondsAtRequest = _codeSecondsLeft;
    QElapsedTimer waited;
    waited.start();

    _isLoadingCode = true;
    _setErrorMessage(std::nullopt);
    // The old code is neither watched nor counted down during the request; the failure path below
    // restarts both if the code has time left.
    _codePollTimer.stop();
    _countdownTimer.stop();
    emit codeChanged();

    auto request = ApiService::instance()->generateActivationCode();
    const std::optional<QVariantMap> answer = co_await request;
    if (!self || !_isOpen || generation != _codeGeneration)
        co_return;

    _isLoadingCode = false;
    if (const std::optional<QString> code = textOf(answer, QString::fromLatin1("code"))) {
        _activationCode = code;
        _codeSecondsLeft = secondsOf(*answer);
        _isCodeExpired = false;
        emit codeChanged();
        _startCountdown();
        _startCodePolling();
        co_return;
    }

    // No new code. One that is still valid keeps counting and being watched (a viewer may
    // be typing it in right now); one that ran out is said to have expired, never shown
    // counting on a dead code.
    if (previousStillValid) {
        // Takes the waiting time off the old code. With 120 seconds left, a 1000 ms tick and a
        // wait of 3500 ms, 120 - 3 leaves 117. The lower bound of 1 prevents a division by zero
        // when the tick is set to 0 ms.
        const auto tick = std::max<qint64>(1, s_intervals.countdownTick.count());
        const qint64 left = secondsAtRequest - waited.elapsed() / tick;
        // The same limit as in _onCountdownTick, where a count of 1 is already treated as spent.
        if (left > 1) {
            _codeSecondsLeft = static_cast<int>(left);
            emit codeChanged();
            _startCountdown();
            _startCodePolling();
            co_return;
        }
        _isCodeExpired = true;
    }
    // Reports Expired if an old code is held, otherwise Unavailable. Both timers stay stopped, so
    // a further attempt needs requestNewCode() or a reopening.
    emit codeChanged();
}

void LoginScreen::_startCountdown() {
    if (_isAuthenticated)
        return;
    _countdownTimer.start();
}

void LoginScreen::_onCountdownTick() {
    // A code given 3 seconds shows 3, 2 and 1, and is replaced on the third tick, so it still gets
    // its full time.
    if (_codeSecondsLeft <= 1) {
        // The code is spent before the display could read 00:00: replace it.
        _countdownTimer.stop();
        _codePollTimer.stop();
        // Must precede the fetch, which reads this flag at once to decide whether the old code may
        // be resumed after a failure.
        _isCodeExpired = true;
        static_cast<void>(_fetchActivationCode());
        return;
    }
    if (!_isOpen)
        return;
    --_codeSecondsLeft;
    emit countdownChanged();
}

void LoginScreen::_startCodePolling() {
    if (_isAuthenticated)
        return;
    _codePollTimer.start();
}

QCoro::Task<void> LoginScreen::_checkActivationCode(QString code) {
    QPointer<LoginScreen> self(this);
    auto request = ApiService::instance()->checkActivationCode(code);
    const std::optional<UserProfile> user = co_await request;
    if (!self || !_isOpen || !user)
        co_return;
    _codePollTimer.stop();
    _countdownTimer.stop();
    _onAuthSuccess(*user);
}

LoginScreen::CodeState LoginScreen::codeState() const {
    // Loading takes precedence even while an earlier code is still held, so a non-empty
    // activationCode does not by itself mean Active.
    if (_isLoadingCode)
        return CodeState::Loading;
    if (!_activationCode)
        return CodeState::Unavailable;
    return _isCodeExpired ? CodeState::Expired : CodeState::Active;
}

QVariantList LoginScreen::codeGlyphs() const {
    const QString code = _activationCode.value_or(kPlaceholderCode);
    QVariantList glyphs;
    glyphs.reserve(code.size());
    for (const QChar c : code) {
        // The dash is a separator without a tile: "ZEN-0000" gives eight entries, of which the
        // fourth has tile set to false.
        const bool dash = c == u'-';
        glyphs.append(
            QVariantMap{{QStringLiteral("glyph"), dash ? QStringLiteral("\u2014") : QString(c)},
                        {QStringLiteral("tile"), !dash}});
    }
    return glyphs;
}

QString LoginScreen::codeStatusText() const {
    switch (codeState()) {
    case CodeState::Expired:
        return tr("El código ha caducado");
    case CodeState::Unavailable:
        return tr("No se pudo obtener un código");
    // While loading, the line shows the last count, standing still because the countdown is
    // stopped; before any code has come that is 15:00.
    case CodeState::Loading:
    case CodeState::Active:
        break;
    }
    return tr("Expira en %1").arg(_formatTimer(_codeSecondsLeft));
}

QString LoginScreen::monospaceFontFamily() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QString LoginScreen::formatTimer(int seconds) {
    return _formatTimer(seconds);
}

QString LoginScreen::_formatTimer(int seconds) {
    // Negative input reads 00:00. Minutes are not folded into hours, so 3725 gives 62:05.
    const int clamped = std::max(0, seconds);
    return QStringLiteral("%1:%2")
        .arg(clamped / 60, 2, 10, QLatin1Char('0'))
        .arg(clamped % 60, 2, 10, QLatin1Char('0'));
}

void LoginScreen::copyActivationCode() const {
    _copyActivationCode();
}

void LoginScreen::_copyActivationCode() const {
    // A code that ran out is of no use to anyone.
    if (_activationCode && !_isCodeExpired)
        QGuiApplication::clipboard()->setText(*_activationCode);
}

// --- Pasted token ---

void LoginScreen::setToken(const QString &token) {
    if (token == _token)
        return;
    _token = token;
    emit tokenChanged();
}

void LoginScreen::toggleTokenVisible() {
    _isTokenVisible = !_isTokenVisible;
    emit tokenVisibleChanged();
}

void LoginScreen::submitToken() {
    if (_isOpen)
        static_cast<void>(_loginWithDirectToken());
}

QCoro::Task<void> LoginScreen::_loginWithDirectToken() {
    QPointer<LoginScreen> self(this);
    // A trimmed copy, so edits made to the field during the check do not affect the request.
    const QString token = _token.trimmed();
    if (token.isEmpty()) {
        _setErrorMessage(tr("Ingresa un token de acceso válido"));
        co_return;
    }
    // A second Enter while the first check is under way sends nothing more.
    if (_isSubmittingToken || _isAuthenticated)
        co_return;
    _isSubmittingToken = true;
    emit submittingChanged();
    _setErrorMessage(std::nullopt);

    auto request = ApiService::instance()->validateToken(token);
    const std::optional<UserProfile> user = co_await request;
    if (!self || !_isOpen)
        co_return;
    _isSubmittingToken = false;
    emit submittingChanged();
    if (!user) {
        _setErrorMessage(tr("Token inválido o inactivo. Verifica el token en @%1")
                             .arg(SignInConstants::telegramBotHandle()));
        co_return;
    }
    _onAuthSuccess(*user);
}

void LoginScreen::pasteFromClipboard() {
    _pasteFromClipboard();
}

void LoginScreen::_pasteFromClipboard() {
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    // A clipboard without text, or with nothing but whitespace, leaves the token already entered
    // in place.
    if (!text.isEmpty())
        setToken(text);
}

void LoginScreen::_setErrorMessage(std::optional<QString> message) {
    // Two empty optionals compare equal, so callers can clear the error freely without causing a
    // needless signal.
    if (message == _errorMessage)
        return;
    _errorMessage = std::move(message);
    emit errorMessageChanged();
}

// --- Success ---

void LoginScreen::_onAuthSuccess(const UserProfile &user) {
    // The first method to succeed wins; later answers change nothing.
    if (_isAuthenticated || !_isOpen)
        return;
    _countdownTimer.stop();
    _codePollTimer.stop();
    _qrPollTimer.stop();
    // Besides marking the winner, this keeps fetches still under way from restarting the timers
    // stopped above. The profile is stored before the signal because welcomeText is read again on
    // it.
    _isAuthenticated = true;
    _authenticatedUser = user;
    emit authenticatedChanged();
    _successTimer.start();
}

void LoginScreen::_finishWithSuccess() {
    if (!_isOpen || !_authenticatedUser)
        return;
    // The profile is copied before close() and its signals run, so the result handed on does not
    // depend on what their slots do.
    const UserProfile user = *_authenticatedUser;
    close();
    _finish(QVariant::fromValue(user));
}

QString LoginScreen::welcomeText() const {
    QString name = _authenticatedUser ? _authenticatedUser->firstName.trimmed() : QString();
    // A missing profile and a first name of only spaces both end up with the generic name.
    if (name.isEmpty())
        name = tr("Usuario");
    return tr("Bienvenido a ZENTU, %1.").arg(name);
}

} // namespace zentu
