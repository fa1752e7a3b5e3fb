#pragma once

#include "AccountProfile.h"
#include "Episode.h"
#include "HttpResponse.h"
#include "MediaItem.h"
#include "Season.h"
#include "StreamResolution.h"
#include "UserDevice.h"
#include "UserProfile.h"
#include "WatchHistoryItem.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>

namespace zentu {

class TokenStore;

// The one client of the service API. Every operation is a coroutine that completes on the
// UI thread and never lets a failure escape: it gives its failure result instead (an
// empty list, an absent value, false, a built-in fallback or a result map with "success"
// false). The three profile writes are the exception and raise ApiError.
//
// A caller whose screen closed while a call was in flight simply ignores the result; the
// instance itself lives until the process ends, so nothing here needs guarding.
class ApiService : public QObject {
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    static ApiService *instance();

    // --- Access token (read from the credential store on every call) ---
    QCoro::Task<std::optional<QString>> getSavedToken();
    QCoro::Task<void> saveToken(QString token);
    QCoro::Task<void> clearToken();

    // --- Catalogue ---
    QCoro::Task<QList<MediaItem>> search(QString query, QString type = QString(),
                                         bool isKids = false);
    QCoro::Task<QList<MediaItem>> getContents(QString type, int limit, bool isKids,
                                              QString genre = QString(), int page = 1);
    QCoro::Task<QStringList> getGenres();
    QCoro::Task<QList<MediaItem>> getTop10Items(bool isKids);
    QCoro::Task<QList<MediaItem>> getHeroItems(bool isKids);
    QCoro::Task<std::optional<MediaItem>> getDetail(QString id);
    QCoro::Task<QList<Season>> getSeasons(MediaItem item);
    QCoro::Task<QList<Episode>> getEpisodes(QString id);
    // Local only: cheap enough for the UI thread while a page is built.
    QList<Episode> buildEpisodesSync(const QStringList &partes, bool isSeries) const;

    static QStringList builtInGenres();

    // --- Stream resolution ---
    QCoro::Task<StreamResolution> resolveStream(QString address);

    // --- Sign-in, account and devices ---
    QCoro::Task<std::optional<UserProfile>> validateToken(QString token);
    QCoro::Task<std::optional<UserProfile>> getCurrentUser();
    QCoro::Task<std::optional<QVariantMap>> generateActivationCode();
    QCoro::Task<std::optional<UserProfile>> checkActivationCode(QString code);
    QCoro::Task<QVariantMap> linkDeviceWithCode(QString code, QString deviceName,
                                                QString deviceType);
    QCoro::Task<std::optional<QVariantMap>> generateTelegramQrSession();
    QCoro::Task<std::optional<UserProfile>> checkTelegramQrSession(QString sessionId);
    QCoro::Task<QList<UserDevice>> getDevices();
    QCoro::Task<QVariantMap> revokeDevice(QString deviceId);
    QCoro::Task<void> syncCurrentDeviceInfo();

    // --- Profiles (the writes raise ApiError) ---
    QCoro::Task<QList<AccountProfile>> getProfiles();
    QCoro::Task<std::optional<AccountProfile>> createProfile(QString avatar, bool isKids,
                                                             QString name);
    QCoro::Task<std::optional<AccountProfile>> updateProfile(QString id, QString avatar,
                                                             bool isKids, QString name);
    QCoro::Task<bool> deleteProfile(QString id);

    // --- Per-profile history and watchlist on the service ---
    QCoro::Task<QList<WatchHistoryItem>> getProfileHistory(QString profileId);
    QCoro::Task<bool> saveProfileHistory(QString profileId, WatchHistoryItem item);
    QCoro::Task<bool> removeFromProfileHistory(QString profileId, QString key);
    QCoro::Task<bool> clearProfileHistory(QString profileId);
    QCoro::Task<QList<MediaItem>> getProfileWatchlist(QString profileId);
    QCoro::Task<bool> addToProfileWatchlist(QString profileId, MediaItem item);
    QCoro::Task<bool> removeFromProfileWatchlist(QString profileId, QString id);

private:
    friend class ApiServiceTesting;

    ApiService();
    ~ApiService() override;

    static ApiService *_instance;

    // "Accept", "User-Agent", "X-API-Token", in that order.
    static Headers _getHeaders();
    // Content-Type (with a body), then Authorization (with a token), then _getHeaders().
    static Headers _headersFor(bool hasJsonBody, const std::optional<QString> &bearer);
    QCoro::Task<HttpResponse> _send(QByteArray method, QString pathAndQuery, Headers headers,
                                    std::optional<QByteArray> body,
                                    std::chrono::milliseconds timeout);
    // The stored token when there is a non-empty one.
    QCoro::Task<std::optional<QString>> _token();

    static QList<MediaItem> _groupSeriesAndAnime(const QList<MediaItem> &items);
    static qint64 _parseSeasonNumber(const std::optional<QString> &label);

    QCoro::Task<QList<MediaItem>> _getTitleList(QString path);
    QCoro::Task<std::optional<UserProfile>> _checkSignIn(QString pathAndQuery);
    QCoro::Task<std::optional<QVariantMap>> _generate(QString path);
    QCoro::Task<std::optional<AccountProfile>> _writeProfile(QByteArray method, QString path,
                                                             QString avatar, bool isKids,
                                                             QString name, QString fallback);
    QCoro::Task<bool> _sendForStatus(QByteArray method, QString path,
                                     std::optional<QByteArray> jsonBody);

    // A trimmed raw part address -> the caption the service gave that episode.
    QHash<QString, QString> _captionCache;
    std::unique_ptr<TokenStore> m_tokenStore;
};

} // namespace zentu
