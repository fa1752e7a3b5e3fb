#include "ApiConstants.h"

#include "UriEncoding.h"
#include "ZentuBuildSettings.h"

namespace zentu {

using namespace std::chrono_literals;

std::optional<QString> ApiConstants::s_baseUrlOverride;
std::optional<std::chrono::milliseconds> ApiConstants::s_requestTimeoutOverride;
std::optional<std::chrono::milliseconds> ApiConstants::s_deviceReportTimeoutOverride;

QString ApiConstants::baseUrl() {
    if (s_baseUrlOverride)
        return *s_baseUrlOverride;
    return QString::fromUtf8(build::kApiBaseUrl);
}

QString ApiConstants::clientKey() {
    return QString::fromUtf8(build::kClientKey);
}

QString ApiConstants::userAgent() {
    return QString::fromUtf8(build::kApiUserAgent);
}

QString ApiConstants::telegramLinkHost() {
    return QString::fromUtf8(build::kTelegramLinkHost);
}

std::chrono::milliseconds ApiConstants::requestTimeout() {
    return s_requestTimeoutOverride.value_or(20s);
}

std::chrono::milliseconds ApiConstants::deviceReportTimeout() {
    return s_deviceReportTimeoutOverride.value_or(5s);
}

QString ApiConstants::resolveImageUrl(const std::optional<QString> &address) {
    if (!address)
        return QStringLiteral("");
    return resolveImageUrl(*address);
}

QString ApiConstants::resolveImageUrl(const QString &address) {
    if (address.isEmpty())
        return QStringLiteral("");
    // Case-sensitive on purpose: the service writes its schemes in lower case, and an
    // address such as "HTTPS://..." is treated like any other relative path.
    if (address.startsWith(u"http://") || address.startsWith(u"https://"))
        return address;
    if (address.startsWith(u'/'))
        return baseUrl() + address;
    return baseUrl() + u'/' + address;
}

// Profile identifiers come from the service and from local storage; encoding them as one
// segment keeps a hostile identifier ("../..", "x?y") from steering the request elsewhere.
QString ApiConstants::profileHistoryEndpoint(const QString &profileId) {
    return u"/api/user/profiles/"_qs + UriEncoding::pathSegment(profileId) + u"/history"_qs;
}

QString ApiConstants::profileWatchlistEndpoint(const QString &profileId) {
    return u"/api/user/profiles/"_qs + UriEncoding::pathSegment(profileId) + u"/watchlist"_qs;
}

} // namespace zentu
