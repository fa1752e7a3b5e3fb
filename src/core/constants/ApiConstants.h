#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace zentu {

// Where the service lives and how long we are willing to wait for it. The values are
// fixed when the program is built (ZentuBuildSettings.h); only tests may move them, and
// they do so through ApiConstantsTesting so the shipped program has no way to.
class ApiConstants {
public:
    ApiConstants() = delete;

    // "https://" and the API host, without a trailing "/".
    static QString baseUrl();
    // Sent as "X-API-Token" on every API request.
    static QString clientKey();
    static QString userAgent();
    // Host of Telegram's public message links, without scheme (e.g. "t.me").
    static QString telegramLinkHost();

    // The whole request, from connecting to the last body byte.
    static std::chrono::milliseconds requestTimeout();
    // The device report is fire-and-forget, so it gets a shorter leash.
    static std::chrono::milliseconds deviceReportTimeout();

    // Makes a service image address absolute; absent or empty gives "" (never absent).
    static QString resolveImageUrl(const std::optional<QString> &address);
    static QString resolveImageUrl(const QString &address);

    static QString profileHistoryEndpoint(const QString &profileId);
    static QString profileWatchlistEndpoint(const QString &profileId);

private:
    friend class ApiConstantsTesting;

    static std::optional<QString> s_baseUrlOverride;
    static std::optional<std::chrono::milliseconds> s_requestTimeoutOverride;
    static std::optional<std::chrono::milliseconds> s_deviceReportTimeoutOverride;
};

} // namespace zentu
