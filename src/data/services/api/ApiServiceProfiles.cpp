// Viewer profiles: the only operations of the client that raise (ApiError).
#include "ApiService.h"

#include "ApiConstants.h"
#include "ApiError.h"
#include "ApiReading.h"
#include "JsonDecoder.h"
#include "JsonFields.h"
#include "UriEncoding.h"

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

// Address of the collection, used as is for listing and creating; updating and deleting append a
// slash and the encoded profile id.
const QString kProfilesPath = QStringLiteral("/api/user/profiles");

// The service's refusal text: its "error", else its "message", else our default.
[[noreturn]] void refuse(const Json &body, const QString &fallback) {
    // "error" wins when both texts are present. A body with only a "message" raises that message,
    // and one with neither raises the fallback.
    throw ApiError(ApiError::Kind::Refused,
                   JsonFields::textOf(body, "error")
                       .value_or(JsonFields::textOf(body, "message").value_or(fallback)));
}

// Decodes the answer whatever its status; an unanswered request or an unreadable answer
// reaches the caller as an error too.
Json answerOrThrow(const HttpResponse &response, const QString &fallback) {
    // No answer at all is a Network error with the transport's own text; an answer that cannot be
    // decoded is a Refused error with the fallback. The status is left to the caller, because a
    // refusal's body holds the text that refuse needs.
    if (!response.completed())
        throw ApiError(ApiError::Kind::Network, response.errorText);
    auto body = JsonDecoder::decodeLenient(response.body);
    if (!body)
        throw ApiError(ApiError::Kind::Refused, fallback);
    // The explicit move avoids copying the whole document: the value inside an optional is not
    // moved implicitly on return.
    return std::move(*body);
}

} // namespace

// Listing does not use answerOrThrow; a failure is reported in the result instead of being raised.
QCoro::Task<ApiResult<QList<AccountProfile>>> ApiService::tryGetProfiles() {
    auto request = _getJson(kProfilesPath, Access::Token, Decoding::Lenient);
    const auto answer = co_await request;
    co_return ApiReading::readAnswer<QList<AccountProfile>>(
        answer, [](const Json &body) -> std::optional<QList<AccountProfile>> {
            const Json *list =
                ApiReading::objectListUnder(body, "profiles", ApiReading::MissingKey::IsFailure);
            if (list == nullptr)
                return std::nullopt;
            return ApiReading::readEach<AccountProfile>(*list, &AccountProfile::fromJson);
        });
}

QCoro::Task<QList<AccountProfile>> ApiService::getProfiles() {
    auto request = tryGetProfiles();
    co_return (co_await request).value;
}

// Shared by creating and updating, with three outcomes: std::nullopt when there is no token and
// nothing was sent, the profile when the service returns it, and an ApiError otherwise. The error
// surfaces where the caller awaits the task.
QCoro::Task<std::optional<AccountProfile>> ApiService::_writeProfile(QByteArray method,
                                                                     QString path, QString avatar,
                                                                     bool isKids, QString name,
                                                                     QString fallback) {
    auto tokenTask = _token();
    const auto token = co_await tokenTask;
    if (!token)
        co_return std::nullopt;
    Json body = Json::object();
    body["name"] = name.trimmed().toStdString();
    body["avatar"] = avatar.toStdString();
    body["is_kids"] = isKids;
    auto sendTask =
        _send(method, path, _headersFor(true, token),
              QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace)),
              ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    // Decoded before the status is looked at, since both the success branch and the refusal below
    // read from it.
    const Json answer = answerOrThrow(response, fallback);
    // Success takes status 200 and a "profile" that is not null; a 200 without one is raised as a
    // refusal.
    if (response.status == 200 && answer.is_object()) {
        const auto profile = answer.find("profile");
        if (profile != answer.end() && !profile->is_null())
            co_return AccountProfile::fromJson(*profile);
    }
    refuse(answer, fallback);
}

QCoro::Task<std::optional<AccountProfile>> ApiService::createProfile(QString avatar, bool isKids,
                                                                     QString name) {
    auto writeProfileTask = _writeProfile("POST", kProfilesPath, std::move(avatar), isKids,
                                          std::move(name), u"Error al crear perfil"_qs);
    co_return co_await writeProfileTask;
}

// Replaces name, avatar and the kids flag together, so callers pass all three even to change one.
// For id "42" the request is PUT "/api/user/profiles/42".
QCoro::Task<std::optional<AccountProfile>> ApiService::updateProfile(QString id, QString avatar,
                                                                     bool isKids, QString name) {
    auto writeProfileTask =
        _writeProfile("PUT", kProfilesPath + u'/' + UriEncoding::pathSegment(id), std::move(avatar),
                      isKids, std::move(name), u"Error al actualizar perfil"_qs);
    co_return co_await writeProfileTask;
}

// False means only that there was no token; a refusal or an unanswered request raises an ApiError,
// so callers must handle both.
QCoro::Task<bool> ApiService::deleteProfile(QString id) {
    auto tokenTask = _token();
    const auto token = co_await tokenTask;
    if (!token)
        co_return false;
    auto sendTask = _send("DELETE", kProfilesPath + u'/' + UriEncoding::pathSegment(id),
                          _headersFor(false, token), std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    const QString fallback = u"Error al eliminar perfil"_qs;
    const Json answer = answerOrThrow(response, fallback);
    // Status 200 alone is not enough: the body must also confirm the deletion with a true
    // "success" or "deleted".
    if (response.status == 200 &&
        (JsonFields::isTrue(answer, "success") || JsonFields::isTrue(answer, "deleted")))
        co_return true;
    refuse(answer, fallback);
}

} // namespace zentu
