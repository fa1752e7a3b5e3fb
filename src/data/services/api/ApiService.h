#pragma once

#include "AccountProfile.h"
#include "ApiResult.h"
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

#include <nlohmann/json_fwd.hpp>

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
// A failure result looks like an empty answer. The reads a screen shows therefore also come
// as try...() forms that say which of the two it was (ApiResult); the plain forms are those
// with the value only.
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

    // --- The reads again, telling a failure from an empty answer ---
    QCoro::Task<ApiResult<QList<MediaItem>>> trySearch(QString query, QString type = QString(),
                                                       bool isKids = false);
    QCoro::Task<ApiResult<QList<MediaItem>>>
    tryGetContents(QString type, int limit, bool isKids, QString genre = QString(), int page = 1);
    // One page of "/api/contents" as the service sent it: seasons of a show are separate
    // entries, not yet merged into one title (paging counts entries, not titles).
    QCoro::Task<ApiResult<QList<MediaItem>>> tryGetContentEntries(QString type, int limit,
                                                                  bool isKids,
                                                                  QString genre = QString(),
                                                                  int page = 1);
    // On failure the value is the built-in list.
    QCoro::Task<ApiResult<QStringList>> tryGetGenres();
    QCoro::Task<ApiResult<QList<MediaItem>>> tryGetTop10Items(bool isKids);
    QCoro::Task<ApiResult<QList<MediaItem>>> tryGetHeroItems(bool isKids);
    QCoro::Task<ApiResult<std::optional<MediaItem>>> tryGetDetail(QString id);
    QCoro::Task<ApiResult<QList<Episode>>> tryGetEpisodes(QString id);
    // A token the service refuses (401, 403) is an answer: nobody is signed in.
    QCoro::Task<ApiResult<std::optional<UserProfile>>> tryGetCurrentUser();
    QCoro::Task<ApiResult<QList<UserDevice>>> tryGetDevices();
    QCoro::Task<ApiResult<QList<AccountProfile>>> tryGetProfiles();
    QCoro::Task<ApiResult<QList<WatchHistoryItem>>> tryGetProfileHistory(QString profileId);
    QCoro::Task<ApiResult<QList<MediaItem>>> tryGetProfileWatchlist(QString profileId);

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

    enum class Access { Public, Token };
    enum class Decoding { Strict, Lenient };
    // The list readers' common step: a GET whose 200 answer is decoded. With Access::Token
    // and no stored token nothing is sent, and the answer is empty (absent), not failed.
    QCoro::Task<ApiResult<std::optional<nlohmann::ordered_json>>>
    _getJson(QString pathAndQuery, Access access, Decoding decoding);

    static QList<MediaItem> _groupSeriesAndAnime(const QList<MediaItem> &items);
    static qint64 _parseSeasonNumber(const std::optional<QString> &label);

    QCoro::Task<ApiResult<QList<MediaItem>>> _getTitleList(QString path);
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
