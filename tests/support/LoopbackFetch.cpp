/*
 * Runs single HTTP exchanges as coroutines on Qt's network classes. get and postForm only prepare
 * the method, headers and body; send does the exchange and copies the outcome into a Reply, which
 * outlives the network objects.
 */
#include "LoopbackFetch.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace zentu::test {

QByteArray LoopbackFetch::Reply::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Parameters are taken by value because the coroutine can still be suspended after the caller's
// arguments are gone.
QCoro::Task<LoopbackFetch::Reply> LoopbackFetch::send(QByteArray method, QUrl url, Headers headers,
                                                      QByteArray body, int stallMs) {
    // One manager per exchange: nothing (connections, cookies) is shared between them.
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(stallMs);
    // Declared after the manager, so it is destroyed first; the manager would otherwise delete the
    // reply it owns and leave this pointer dangling.
    std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
    co_await reply.get();

    Reply result;
    // Without an HTTP answer the attribute is an invalid QVariant, which toInt() turns into 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    // An HTTP error such as 404 also sets this, next to its real status and body.
    if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    co_return result;
}

QCoro::Task<LoopbackFetch::Reply> LoopbackFetch::get(QUrl url, Headers headers) {
    co_return co_await send(QByteArrayLiteral("GET"), std::move(url), std::move(headers));
}

QCoro::Task<LoopbackFetch::Reply> LoopbackFetch::postForm(QUrl url,
                                                          QList<QPair<QString, QString>> fields) {
    QByteArray form;
    for (const auto &[name, value] : fields) {
        if (!form.isEmpty())
            form += '&';
        // Encoding escapes '&' and '=' inside names and values: a field q with value "a&b c"
        // becomes q=a%26b%20c.
        form += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    const Headers headers = {{QByteArrayLiteral("Content-Type"),
                              QByteArrayLiteral("application/x-www-form-urlencoded")}};
    co_return co_await send(QByteArrayLiteral("POST"), std::move(url), headers, form);
}

} // namespace zentu::test
