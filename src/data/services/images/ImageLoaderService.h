#pragma once

#include "ImageMemoryCache.h"
#include "ImageTask.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zentu {

// Downloads and caches the images every screen shows (posters, banners, thumbnails, avatar
// photos). Images never go through ApiService: their addresses are absolute and they carry
// only their own two headers.
//
// Requests are served newest first (the views that just scrolled into sight load before
// those requested earlier) with at most five downloads at a time and one download per
// address however many views wait for it. A request cancelled while it is still queued
// never uses a slot. Results are kept in a memory cache of 160 entries and in a private
// disk cache that survives restarts.
//
// Everything here runs on the UI thread; only file reads and writes run on ImageWorkerPool.
// Failures never escape: every one ends as an absent result for all waiters of the address.
class ImageLoaderService : public QObject {
    Q_OBJECT

public:
    using Bytes = std::optional<QByteArray>;
    using CancelHandle = std::function<void()>;
    // Called at most once, with a handle that cancels the request while it is still queued.
    using CancelHandleSink = std::function<void(CancelHandle)>;

    static constexpr int kMaxConcurrentDownloads = 5;
    static constexpr int kMemoryCacheEntries = 160;
    static constexpr int kDownloadTimeoutMs = 12000;
    // Far above any poster or banner: a larger answer is not an image we want in memory.
    static constexpr qint64 kMaxDownloadBytes = 32LL * 1024 * 1024;
    static constexpr const char *kAcceptHeader =
        "image/avif,image/webp,image/apng,image/svg+xml,image/*,*/*;q=0.8";
    static constexpr const char *kUserAgent = "ZENTU-App/1.0";

    static ImageLoaderService *instance();

    QCoro::Task<Bytes> loadImage(QString url, CancelHandleSink onCancelHandle = {});
    Bytes getFromMemory(const QString &url);

    // The disk cache file name of an address.
    static QString _urlToFilename(const QString &url);

private:
    friend class ImageLoaderServiceTesting;

    using Completion = std::shared_ptr<QPromise<Bytes>>;

    ImageLoaderService();

    static ImageLoaderService *_instance;

    void _putInMemory(const QString &url, const QByteArray &bytes);
    void _drainQueue();
    QCoro::Task<void> _downloadTask(QString url);
    QCoro::Task<Bytes> _fetch(QString url);
    QCoro::Task<void> _ensureDiskInit();
    void _completeWaiters(const QString &url, const Bytes &result);
    static void _complete(const Completion &completion, const Bytes &result);

    ImageMemoryCache _memoryCache{kMemoryCacheEntries};
    std::deque<std::shared_ptr<ImageTask>> _queue;
    QHash<QString, QList<Completion>> _waiters;
    int _activeDownloads = 0;
    std::optional<QString> _diskDir;
    bool _diskInitStarted = false;

    QNetworkAccessManager *_network = nullptr;
    QSet<QNetworkReply *> _runningReplies;
    // Where the disk cache goes; set once, or by ImageLoaderServiceTesting.
    std::optional<QString> _baseDirOverride;
    // Bumped by ImageLoaderServiceTesting so that work started before a reset leaves the new state
    // alone.
    quint64 _epoch = 0;
};

} // namespace zentu
