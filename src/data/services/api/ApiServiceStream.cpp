// Turning a raw part address into something the player can open.
#include "ApiService.h"

#include "ApiConstants.h"
#include "JsonDecoder.h"
#include "JsonFields.h"
#include "UriEncoding.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

QString absolute(const QString &address) {
    return address.startsWith(u"http") ? address : ApiConstants::baseUrl() + address;
}

// The token exchange reads its body the way a browser would: in the charset the answer
// declares, Latin-1 when it declares none.
QString bodyText(const HttpResponse &response) {
    static const QRegularExpression charsetPattern(
        QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match =
        charsetPattern.match(QString::fromLatin1(response.contentType));
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(response.body);
    }
    return QString::fromLatin1(response.body);
}

} // namespace

QCoro::Task<StreamResolution> ApiService::resolveStream(QString address) {
    const QString a = address.trimmed();
    if (a.contains(u"/dl?token="))
        co_return StreamResolution::playable(absolute(a));

    // Optional here: the player checks for a token first, and the service may still
    // resolve public addresses without one. Note the order: common headers first.
    Headers headers = _getHeaders();
    auto tokenTask = _token();
    const auto bearer = co_await tokenTask;
    if (bearer)
        headers.append({QByteArrayLiteral("Authorization"), "Bearer " + bearer->toUtf8()});

    auto sendTask = _send("GET", u"/api/stream?url="_qs + UriEncoding::component(a), headers,
                          std::nullopt, ApiConstants::requestTimeout());
    const HttpResponse streamAnswer = co_await sendTask;
    if (streamAnswer.completed()) {
        const auto body = JsonDecoder::decodeLenient(streamAnswer.body);
        if (streamAnswer.status == 200 && body && body->is_object()) {
            const QString url = JsonFields::textOf(*body, "stream_url").value_or(QString());
            if (!url.isEmpty())
                co_return StreamResolution::playable(absolute(url));
        }
    }

    const QRegularExpression channelLink(
        QRegularExpression::escape(ApiConstants::telegramLinkHost()) +
        u"/c/(-?[0-9]+)/([0-9]+)"_qs);
    const QRegularExpressionMatch match = channelLink.match(a);
    if (match.hasMatch()) {
        QString chat = match.captured(1);
        const QString file = match.captured(2);
        // Telegram's bot API names private channels "-100" followed by their number.
        if (!chat.startsWith(u"-100") && !chat.startsWith(u'-'))
            chat = u"-100"_qs + chat;
        Json body = Json::object();
        body["chat_id"] = chat.toStdString();
        body["file_id"] = file.toStdString();
        Headers tokenHeaders{
            {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
        tokenHeaders.append(headers);
        auto tokenExchange =
            _send("POST", u"/token"_qs, tokenHeaders, QByteArray::fromStdString(body.dump()),
                  ApiConstants::requestTimeout());
        const HttpResponse tokenAnswer = co_await tokenExchange;
        if (tokenAnswer.isOk()) {
            const auto decoded = JsonDecoder::decodeText(bodyText(tokenAnswer));
            if (decoded) {
                if (const auto download = JsonFields::textOf(*decoded, "token"))
                    co_return StreamResolution::playable(ApiConstants::baseUrl() +
                                                         u"/dl?token="_qs + *download);
            }
        }
    }

    co_return StreamResolution::failed(u"No se pudo resolver el enlace de streaming de ZENTU."_qs);
}

} // namespace zentu
