// Sign-in, the signed-in account and its devices.
#include "ApiService.h"

#include "ApiConstants.h"
#include "ApiReading.h"
#include "JsonDecoder.h"
#include "JsonFields.h"
#include "LogCategories.h"
#include "LogRedaction.h"
#include "UriEncoding.h"

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

// Bad UTF-8 in a value such as a device name is replaced rather than thrown on, since these
// operations promise not to let a failure escape.
QByteArray encode(const Json &body) {
    return QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The account object of a positive sign-in answer ("authenticated" exactly true).
std::optional<UserProfile> authenticatedUser(const std::optional<Json> &body) {
    if (!body || !body->is_object() || !JsonFields::isTrue(*body, "authenticated"))
        return std::nullopt;
    // A positive answer with a missing or null "user" still counts as nobody signed in.
    const auto user = body->find("user");
    if (user == body->end() || user->is_null())
        return std::nullopt;
    return UserProfile::fromJson(*user);
}

QVariantMap resultMap(bool success, const QString &message) {
    return {{QStringLiteral("success"), success}, {QStringLiteral("message"), message}};
}

// A device call that got no usable answer: the message the service client has always given
// (with the transport's words, which may name the host), marked so that a screen shows its
// own text instead; the transport's words go to the log, without any query.
QVariantMap connectionFailure(const char *operation, const QString &message,
                              const QString &detail) {
    qCInfo(lcApi).noquote() << operation
                            << "got no usable answer:" << redactAddressesForLog(detail);
    // The fixed message ends in a colon and a space, so the detail follows directly: "Error de
    // conexión: " and then the transport's words.
    QVariantMap result = resultMap(false, message + detail);
    result.insert(QStringLiteral("connectionFailed"), true);
    return result;
}

// The order of the two keys decides which text wins when the body has both; the fallback is used
// only when neither gives a text.
QString firstText(const Json &body, const char *first, const char *second,
                  const QString &fallback) {
    return JsonFields::textOf(body, first)
        .value_or(JsonFields::textOf(body, second).value_or(fallback));
}

// Takes the place of the transport's error text when a request did complete but its body was not a
// JSON object.
const QString kUnreadableAnswer = QStringLiteral("respuesta no válida del servidor");

} // namespace

// The candidate token travels in the body, without an Authorization header, because it is not yet
// the stored one. A refusal, a lost connection and an unreadable body all give an absent profile.
QCoro::Task<std::optional<UserProfile>> ApiService::validateToken(QString token) {
    const QString trimmed = token.trimmed();
    Json body = Json::object();
    body["token"] = trimmed.toStdString();
    auto sendTask = _send("POST", u"/api/auth/token"_qs, _headersFor(true, std::nullopt),
                          encode(body), ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return std::nullopt;
    const auto user = authenticatedUser(JsonDecoder::decodeLenient(response.body));
    if (user) {
        // Only a confirmed token is stored, in the same trimmed form that was sent, and before the
        // profile is returned, so that the caller's next request already finds it.
        auto saveTokenTask = saveToken(trimmed);
        co_await saveTokenTask;
    }
    co_return user;
}

QCoro::Task<ApiResult<std::optional<UserProfile>>> ApiService::tryGetCurrentUser() {
    using Result = ApiResult<std::optional<UserProfile>>;
    auto tokenTask = _token();
    const auto token = co_await tokenTask;
    if (!token)
        co_return Result::answered(std::nullopt);
    auto sendTask = _send("GET", u"/api/auth/check"_qs, _headersFor(false, token), std::nullopt,
                          ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    // A refusal leaves the stored token alone: signing out is the viewer's decision. It is
    // an answer all the same: this token signs nobody in.
    if (response.completed() && (response.status == 401 || response.status == 403))
        co_return Result::answered(std::nullopt);
    // Has to follow the 401/403 test: those statuses are not ok either, and would be reported as a
    // failure here.
    if (!response.isOk())
        co_return Result::failure();
    const auto body = JsonDecoder::decodeLenient(response.body);
    if (!body || !body->is_object())
        co_return Result::failure();
    // An object that does not say "authenticated" is an answer with no user; only a body that is
    // not an object counts as a failure.
    co_return Result::answered(authenticatedUser(body));
}

// Drops the failed flag, so an unreachable service looks the same as nobody being signed in.
QCoro::Task<std::optional<UserProfile>> ApiService::getCurrentUser() {
    auto request = tryGetCurrentUser();
    co_return (co_await request).value;
}

// Starts a sign-in from a device that has no token yet, hence the plain headers and the POST
// without a body. The service's object is handed on whole, as a map.
QCoro::Task<std::optional<QVariantMap>> ApiService::_generate(QString path) {
    auto sendTask =
        _send("POST", path, _getHeaders(), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return std::nullopt;
    const auto body = JsonDecoder::decode(response.body);
    // Without the object test, a list or a number would turn into an empty map and pass for a
    // generated session.
    if (!body || !body->is_object())
        co_return std::nullopt;
    co_return JsonFields::toVariant(*body).toMap();
}

QCoro::Task<std::optional<QVariantMap>> ApiService::generateActivationCode() {
    auto generateTask = _generate(u"/api/auth/activate/code"_qs);
    co_return co_await generateTask;
}

QCoro::Task<std::optional<QVariantMap>> ApiService::generateTelegramQrSession() {
    auto generateTask = _generate(u"/api/auth/qr/generate"_qs);
    co_return co_await generateTask;
}

// Asks once whether a pending sign-in has been confirmed; asking again is up to the caller. Still
// waiting, refused and unreachable all come back as an absent profile.
QCoro::Task<std::optional<UserProfile>> ApiService::_checkSignIn(QString pathAndQuery) {
    auto sendTask =
        _send("GET", pathAndQuery, _getHeaders(), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk())
        co_return std::nullopt;
    const auto body = JsonDecoder::decode(response.body);
    if (!body || !body->is_object())
        co_return std::nullopt;
    const auto status = body->find("status");
    // The type is tested before get, which throws on a value that is not a string.
    if (status == body->end() || !status->is_string() ||
        status->get<std::string>() != "authenticated")
        co_return std::nullopt;
    const auto token = body->find("token");
    const auto user = body->find("user");
    // Both parts are required before anything is saved, so a half-complete answer leaves the
    // stored token as it was.
    if (token == body->end() || !token->is_string() || user == body->end() || user->is_null())
        co_return std::nullopt;
    UserProfile profile = UserProfile::fromJson(*user);
    // Saved before the profile is returned, so a caller that sees a profile can go straight on to
    // operations needing the token.
    auto saveTokenTask = saveToken(JsonFields::toText(*token));
    co_await saveTokenTask;
    co_return profile;
}

QCoro::Task<std::optional<UserProfile>> ApiService::checkActivationCode(QString code) {
    // The code is encoded here because _send takes the address as already encoded; a raw "&" in it
    // would begin another query parameter.
    auto checkSignInTask =
        _checkSignIn(u"/api/auth/activate/check?code="_qs + UriEncoding::component(code));
    co_return co_await checkSignInTask;
}

QCoro::Task<std::optional<UserProfile>> ApiService::checkTelegramQrSession(QString sessionId) {
    auto checkSignInTask =
        _checkSignIn(u"/api/auth/qr/check?session_id="_qs + UriEncoding::component(sessionId));
    co_return co_await checkSignInTask;
}

// Run on the signed-in side: it confirms the code another screen is showing, using this account's
// token. The outcome is always a map with "success" and "message"; "connectionFailed" is added
// only when no usable answer came.
QCoro::Task<QVariantMap> ApiService::linkDeviceWithCode(QString code, QString deviceName,
                                                        QString deviceType) {
    auto tokenTask = _token();
    const auto token = co_await tokenTask;
    if (!token)
        co_return resultMap(false, u"Debes iniciar sesión para vincular dispositivos"_qs);
    // Upper-casing comes before the case-sensitive prefix test. Both " ab12 " and "zen-ab12"
    // become "ZEN-AB12"; with the steps swapped, the second would end up as "ZEN-ZEN-AB12".
    QString normalised = code.trimmed().toUpper();
    if (!normalised.startsWith(u"ZEN-"))
        normalised.prepend(u"ZEN-");
    Json body = Json::object();
    body["code"] = normalised.toStdString();
    body["token"] = token->toStdString();
    body["device_name"] = deviceName.toStdString();
    body["device_type"] = deviceType.toStdString();
    auto sendTask = _send("POST", u"/api/auth/activate/confirm"_qs, _headersFor(true, token),
                          encode(body), ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    const QString connectionError = u"Error de conexión al vincular el dispositivo: "_qs;
    // Tests completed() rather than isOk(), because a refusal with another status can still carry
    // the service's explanation, which is read below.
    if (!response.completed())
        co_return connectionFailure("device link", connectionError, response.errorText);
    const auto answer = JsonDecoder::decodeLenient(response.body);
    if (!answer || !answer->is_object())
        co_return connectionFailure("device link", connectionError, kUnreadableAnswer);
    // Both are needed: a 200 whose "success" is not true is treated as a refusal.
    if (response.status == 200 && JsonFields::isTrue(*answer, "success")) {
        QVariantMap result = resultMap(
            true, u"¡Dispositivo vinculado exitosamente! La sesión se inició en tu pantalla."_qs);
        // The service's name for the device is preferred; the name passed in fills the gap.
        result.insert(u"device_name"_qs,
                      JsonFields::textOf(*answer, "device_name").value_or(deviceName));
        co_return result;
    }
    co_return resultMap(
        false, firstText(*answer, "message", "error",
                         u"Código inválido o expirado. Revisa la pantalla del dispositivo."_qs));
}

// With no stored token nothing is sent and the result is an empty list that has not failed.
QCoro::Task<ApiResult<QList<UserDevice>>> ApiService::tryGetDevices() {
    auto request = _getJson(u"/api/auth/devices"_qs, Access::Token, Decoding::Lenient);
    const auto answer = co_await request;
    co_return ApiReading::readAnswer<QList<UserDevice>>(
        answer, [](const Json &body) -> std::optional<QList<UserDevice>> {
            // A missing "devices" key is a failure, while an empty array under it is a valid
            // answer of no devices. One element that is not an object refuses the whole list.
            const Json *list =
                ApiReading::objectListUnder(body, "devices", ApiReading::MissingKey::IsFailure);
            if (list == nullptr)
                return std::nullopt;
            return ApiReading::readEach<UserDevice>(*list, &UserDevice::fromJson);
        });
}

QCoro::Task<QList<UserDevice>> ApiService::getDevices() {
    auto request = tryGetDevices();
    co_return (co_await request).value;
}

// Follows the same steps as linkDeviceWithCode: token, request, connection check, then the
// service's own verdict.
QCoro::Task<QVariantMap> ApiService::revokeDevice(QString deviceId) {
    auto tokenTask = _token();
    const auto token = co_await tokenTask;
    // Not marked "connectionFailed", since no request was attempted; the message itself is the
    // reason.
    if (!token)
        co_return resultMap(false, u"Sesión no válida"_qs);
    Json body = Json::object();
    body["device_id"] = deviceId.toStdString();
    body["token"] = token->toStdString();
    auto sendTask = _send("POST", u"/api/auth/devices/revoke"_qs, _headersFor(true, token),
                          encode(body), ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    const QString connectionError = u"Error de conexión: "_qs;
    if (!response.completed())
        co_return connectionFailure("device sign-out", connectionError, response.errorText);
    const auto answer = JsonDecoder::decodeLenient(response.body);
    if (!answer || !answer->is_object())
        co_return connectionFailure("device sign-out", connectionError, kUnreadableAnswer);
    if (response.status == 200 && JsonFields::isTrue(*answer, "success"))
        co_return resultMap(true, JsonFields::textOf(*answer, "message")
                                      .value_or(u"Sesión remota cerrada exitosamente"_qs));
    // "error" before "message" here, unlike linkDeviceWithCode.
    co_return resultMap(false, firstText(*answer, "error", "message",
                                         u"No se pudo cerrar la sesión del dispositivo"_qs));
}

// Does nothing when nobody is signed in, as the report is tied to the account's token.
QCoro::Task<void> ApiService::syncCurrentDeviceInfo() {
    auto tokenTask = _token();
    const auto token = co_await tokenTask;
    if (!token)
        co_return;
    Json body = Json::object();
    body["token"] = token->toStdString();
    body["device_name"] = "Windows PC (Escritorio)";
    body["device_type"] = "desktop";
    // The answer does not matter: this only tells the service we are alive.
    auto sendTask = _send("POST", u"/api/auth/devices/current"_qs, _headersFor(true, token),
                          encode(body), ApiConstants::deviceReportTimeout());
    // Waiting keeps this task open until the report is answered or fails; the response is dropped
    // either way, so the caller learns nothing of the outcome.
    co_await sendTask;
}

} // namespace zentu
