#include "HttpTransport.h"

#include "NetworkRequestPolicy.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace zentu {

namespace {

// Errors Qt raises for an answer that arrived whole but with a non-2xx status; those are
// answers, not transport failures, and callers may still read their bodies.
bool isStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299) ||
           error == QNetworkReply::ProtocolInvalidOperationError || (code >= 401 && code <= 499);
}

QNetworkReply *start(QNetworkAccessManager &manager, const QNetworkRequest &request,
                     const HttpRequest &wanted) {
    const QByteArray body = wanted.body.value_or(QByteArray());
    if (wanted.method == "GET")
        return manager.get(request);
    if (wanted.method == "POST")
        return manager.post(request, body);
    if (wanted.method == "PUT")
        return manager.put(request, body);
    if (wanted.method == "DELETE" && !wanted.body)
        return manager.deleteResource(request);
    return manager.sendCustomRequest(request, wanted.method, body);
}

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

QCoro::Task<HttpResponse> HttpTransport::send(HttpRequest wanted) {
    QNetworkRequest request(wanted.url);
    for (const auto &[name, value] : wanted.headers)
        request.setRawHeader(name, value);
    // Redirects stay on the same scheme, host and port, so the bearer token and the client
    // key never travel to another host.
    NetworkRequestPolicy::apply(request, NetworkRequestPolicy::Redirects::SameOrigin);

    // We are resumed from inside the reply's finished signal, so the reply, the manager
    // (its parent) and the timer are released later by the event loop, never in place.
    std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    QNetworkReply *raw = start(*manager, request, wanted);

    HttpResponse response;
    bool timedOut = false;
    bool tooLarge = false;

    // Context of every connection below: they capture this frame's flags, so they are cut
    // the moment the reply is done, before the frame can go away.
    std::unique_ptr<QObject> watchers(new QObject);
    auto *deadline = new QTimer(watchers.get());
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, watchers.get(), [raw, &timedOut] {
        timedOut = true;
        NetworkRequestPolicy::abortLater(raw);
    });
    deadline->start(wanted.timeout);

    // A declared length over the cap is refused before any of it arrives; an undeclared
    // one is watched as it grows.
    QObject::connect(raw, &QNetworkReply::metaDataChanged, watchers.get(), [raw, &tooLarge] {
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaxBodyBytes) {
            tooLarge = true;
            NetworkRequestPolicy::abortLater(raw);
        }
    });
    QObject::connect(raw, &QNetworkReply::downloadProgress, watchers.get(),
                     [raw, &tooLarge](qint64 received, qint64) {
                         if (received > kMaxBodyBytes && !tooLarge) {
                             tooLarge = true;
                             NetworkRequestPolicy::abortLater(raw);
                         }
                     });

    if (!raw->isFinished())
        co_await raw; // QCoro's own awaiter for a reply: no wrapper task to outlive
    watchers.reset();

    if (tooLarge) {
        response.outcome = HttpResponse::Outcome::TooLarge;
        response.errorText = tr("La respuesta del servidor es demasiado grande");
        co_return response;
    }
    if (timedOut) {
        response.outcome = HttpResponse::Outcome::TimedOut;
        response.errorText = tr("Tiempo de espera agotado");
        co_return response;
    }
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || !isStatusError(raw->error())) {
        response.outcome = HttpResponse::Outcome::NetworkError;
        response.errorText = raw->errorString();
        co_return response;
    }
    response.outcome = HttpResponse::Outcome::Completed;
    response.status = status.toInt();
    response.body = raw->readAll();
    response.contentType = raw->rawHeader(QByteArrayLiteral("Content-Type"));
    if (response.body.size() > kMaxBodyBytes) {
        response = HttpResponse();
        response.outcome = HttpResponse::Outcome::TooLarge;
        response.errorText = tr("La respuesta del servidor es demasiado grande");
    }
    co_return response;
}

} // namespace zentu
