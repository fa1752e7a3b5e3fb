#pragma once

class QNetworkReply;
class QNetworkRequest;

namespace zentu {

// What every request of ours shares, whoever sends it (HttpTransport for the service,
// ImageLoaderService for images): nothing an answer leaves behind (cookies, credentials,
// cached bodies) goes out with a later request, a request follows only a few redirects and
// never carries what it holds to a host it was not meant for, and aborts are queued.
class NetworkRequestPolicy {
public:
    NetworkRequestPolicy() = delete;

    static constexpr int kMaxRedirects = 5;

    enum class Redirects {
        // Same scheme, host and port only: for requests that carry the bearer token or the
        // client key, which must never reach another host.
        SameOrigin,
        // Any host, but never from https down to http: for requests that carry no
        // credential at all (image downloads, whose hosts often redirect to a CDN).
        NoLessSafe,
    };

    static void apply(QNetworkRequest &request, Redirects redirects);

    // Aborting finishes the reply synchronously, which would resume the awaiting coroutine
    // from inside the signal (a timer's, the reply's own) that asked for the abort, and let
    // it free what that signal still uses; the abort is queued instead.
    static void abortLater(QNetworkReply *reply);
};

} // namespace zentu
