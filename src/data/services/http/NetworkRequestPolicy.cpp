#include "NetworkRequestPolicy.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace zentu {

void NetworkRequestPolicy::apply(QNetworkRequest &request, Redirects redirects) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         redirects == Redirects::SameOrigin
                             ? QNetworkRequest::SameOriginRedirectPolicy
                             : QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
}

// By slot name: the functor overload hands a heap object to Qt in a way the static
// analyser reads as a leak.
void NetworkRequestPolicy::abortLater(QNetworkReply *reply) {
    QMetaObject::invokeMethod(reply, "abort", Qt::QueuedConnection);
}

} // namespace zentu
