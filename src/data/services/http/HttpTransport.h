#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"
#include "NetworkRequestPolicy.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace zentu {

// Sends one request and hands back the whole answer, on the calling (UI) thread.
//
// Every request gets its own QNetworkAccessManager, so no cookie, credential, cache or
// connection outlives the call. The whole exchange is bounded by the request's time-out
// (Qt's transfer time-out only notices silence, not a server that trickles bytes), and by
// a body cap, so a hostile or broken service cannot hold us or fill memory.
class HttpTransport {
    // Its failure texts reach the viewer inside the client's messages.
    Q_DECLARE_TR_FUNCTIONS(zentu::HttpTransport)

public:
    HttpTransport() = delete;

    static constexpr qint64 kMaxBodyBytes = 32LL * 1024 * 1024;
    static constexpr int kMaxRedirects = NetworkRequestPolicy::kMaxRedirects;

    static QCoro::Task<HttpResponse> send(HttpRequest wanted);
};

} // namespace zentu
