#include "ApiService.h"

#include "ApiConstants.h"
#include "CatalogGrouping.h"
#include "HttpTransport.h"
#include "JsonDecoder.h"
#include "KeychainTokenStore.h"
#include "LogCategories.h"
#include "UriEncoding.h"

#include <QUrl>

namespace zentu {

ApiService *ApiService::_instance = nullptr;

ApiService::ApiService()
    : m_tokenStore(std::make_unique<KeychainTokenStore>()) {}

ApiService::~ApiService() = default;

ApiService *ApiService::instance() {
    // Created on first use and kept until the process ends; all callers are on the UI
    // thread, so there is no race to guard.
    if (_instance == nullptr)
        _instance = new ApiService();
    return _instance;
}

QCoro::Task<std::optional<QString>> ApiService::getSavedToken() {
    auto loadTask = m_tokenStore->load();
    co_return co_await loadTask;
}

QCoro::Task<void> ApiService::saveToken(QString token) {
    auto saveTask = m_tokenStore->save(std::move(token));
    co_await saveTask;
}

QCoro::Task<void> ApiService::clearToken() {
    auto clearTask = m_tokenStore->clear();
    co_await clearTask;
}

QCoro::Task<std::optional<QString>> ApiService::_token() {
    auto loadTask = m_tokenStore->load();
    std::optional<QString> token = co_await loadTask;
    if (!token || token->isEmpty())
        co_return std::nullopt;
    co_return token;
}

ApiService::Headers ApiService::_getHeaders() {
    return {
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("User-Agent"), ApiConstants::userAgent().toUtf8()},
        {QByteArrayLiteral("X-API-Token"), ApiConstants::clientKey().toUtf8()},
    };
}

ApiService::Headers ApiService::_headersFor(bool hasJsonBody,
                                            const std::optional<QString> &bearer) {
    Headers headers;
    if (hasJsonBody)
        headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    if (bearer)
        headers.append({QByteArrayLiteral("Authorization"), "Bearer " + bearer->toUtf8()});
    headers.append(_getHeaders());
    return headers;
}

QCoro::Task<HttpResponse> ApiService::_send(QByteArray method, QString pathAndQuery,
                                            Headers headers, std::optional<QByteArray> body,
                                            std::chrono::milliseconds timeout) {
    // An identifier such as ".." would be normalised away by the network layer and the
    // request would reach another endpoint; such a request is not sent at all.
    if (UriEncoding::hasDotSegment(pathAndQuery.section(u'?', 0, 0))) {
        HttpResponse refused;
        refused.outcome = HttpResponse::Outcome::NetworkError;
        refused.errorText = u"Dirección no válida"_qs;
        co_return refused;
    }
    HttpRequest request;
    request.method = std::move(method);
    // Every value that came from outside is already percent-encoded by its caller, so the
    // address is taken as encoded text and goes on the wire as built.
    request.url = QUrl::fromEncoded((ApiConstants::baseUrl() + pathAndQuery).toUtf8());
    request.headers = std::move(headers);
    request.body = std::move(body);
    request.timeout = timeout;
    auto sendTask = HttpTransport::send(std::move(request));
    co_return co_await sendTask;
}

QCoro::Task<ApiResult<std::optional<nlohmann::ordered_json>>>
ApiService::_getJson(QString pathAndQuery, Access access, Decoding decoding) {
    using Answer = ApiResult<std::optional<nlohmann::ordered_json>>;
    std::optional<QString> token;
    if (access == Access::Token) {
        auto tokenTask = _token();
        token = co_await tokenTask;
        if (!token)
            co_return Answer::answered(std::nullopt);
    }
    auto sendTask = _send("GET", pathAndQuery, _headersFor(false, token), std::nullopt,
                          ApiConstants::requestTimeout());
    const HttpResponse response = co_await sendTask;
    if (!response.isOk()) {
        // The address may carry a search query or an identifier; the path alone says enough.
        qCDebug(lcApi).noquote() << "GET" << pathAndQuery.section(u'?', 0, 0) << "failed:"
                                 << (response.completed() ? u"status %1"_qs.arg(response.status)
                                                          : response.errorText);
        co_return Answer::failure();
    }
    auto body = decoding == Decoding::Lenient ? JsonDecoder::decodeLenient(response.body)
                                              : JsonDecoder::decode(response.body);
    if (!body) {
        qCDebug(lcApi).noquote() << "GET" << pathAndQuery.section(u'?', 0, 0)
                                 << "answered a body that does not decode";
        co_return Answer::failure();
    }
    co_return Answer::answered(std::move(body));
}

QList<MediaItem> ApiService::_groupSeriesAndAnime(const QList<MediaItem> &items) {
    return CatalogGrouping::groupSeriesAndAnime(items);
}

qint64 ApiService::_parseSeasonNumber(const std::optional<QString> &label) {
    return CatalogGrouping::parseSeasonNumber(label);
}

} // namespace zentu
