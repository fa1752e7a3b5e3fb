#include "ImageLoaderService.h"

#include "LogCategories.h"

#include "ImageDiskCache.h"
#include "ImageWorkerPool.h"
#include "NetworkRequestPolicy.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <memory>
#include <utility>

namespace zentu {

namespace {

struct DiskInitOutcome {
    std::optional<QString> dir;
    QString error;
};
} // namespace

ImageLoaderService *ImageLoaderService::_instance = nullptr;

ImageLoaderService *ImageLoaderService::instance() {
    if (!_instance) {
        _instance = new ImageLoaderService();
    }
    return _instance;
}

ImageLoaderService::ImageLoaderService()
    : _network(new QNetworkAccessManager(this)) {}

QString ImageLoaderService::_urlToFilename(const QString &url) {
    return ImageDiskCache::fileNameFor(url);
}

ImageLoaderService::Bytes ImageLoaderService::getFromMemory(const QString &url) {
    if (url.isEmpty()) {
        return std::nullopt;
    }
    return _memoryCache.get(url);
}

void ImageLoaderService::_putInMemory(const QString &url, const QByteArray &bytes) {
    _memoryCache.put(url, bytes);
}

QCoro::Task<ImageLoaderService::Bytes> ImageLoaderService::loadImage(QString url,
                                                                     CancelHandleSink onCancel) {
    if (url.isEmpty()) {
        co_return std::nullopt;
    }
    if (Bytes hit = getFromMemory(url)) {
        co_return hit;
    }
    // Local variables, not temporaries, go into co_await: g++ 12 mishandles temporaries
    // that live across a suspension.
    if (_waiters.contains(url)) {
        const Completion completion = std::make_shared<QPromise<Bytes>>();
        completion->start();
        _waiters[url].append(completion);
        const QFuture<Bytes> joined = completion->future();
        Bytes result = co_await joined;
        co_return result;
    }

    QPointer<ImageLoaderService> self(this);
    const quint64 epoch = _epoch;
    QCoro::Task<void> diskInit = _ensureDiskInit();
    co_await diskInit;
    if (!self || epoch != _epoch) {
        co_return std::nullopt;
    }
    if (_diskDir) {
        const QString path = QDir(*_diskDir).filePath(_urlToFilename(url));
        const QFuture<Bytes> read =
            ImageWorkerPool::run([path] { return ImageDiskCache::readFile(path); });
        Bytes fromDisk = co_await read;
        if (!self || epoch != _epoch) {
            co_return std::nullopt;
        }
        if (fromDisk && !fromDisk->isEmpty()) {
            _putInMemory(url, *fromDisk);
            co_return fromDisk;
        }
    }

    const Completion completion = std::make_shared<QPromise<Bytes>>();
    completion->start();
    auto task = std::make_shared<ImageTask>(ImageTask{url, false});
    if (onCancel) {
        onCancel([weakTask = std::weak_ptr<ImageTask>(task)] {
            if (const auto queued = weakTask.lock()) {
                queued->cancelled = true;
            }
        });
    }
    // Another request for this address may have queued it while we looked at the disk.
    if (_waiters.contains(url)) {
        _waiters[url].append(completion);
    } else {
        _waiters.insert(url, {completion});
        _queue.push_front(std::move(task));
        _drainQueue();
    }
    const QFuture<Bytes> pending = completion->future();
    Bytes result = co_await pending;
    co_return result;
}

void ImageLoaderService::_drainQueue() {
    while (_activeDownloads < kMaxConcurrentDownloads && !_queue.empty()) {
        const std::shared_ptr<ImageTask> task = std::move(_queue.front());
        _queue.pop_front();
        if (task->cancelled) {
            _completeWaiters(task->url, std::nullopt);
            continue;
        }
        ++_activeDownloads;
        _downloadTask(task->url); // runs on by itself; it reports through the waiters
    }
}

QCoro::Task<void> ImageLoaderService::_downloadTask(QString url) {
    QPointer<ImageLoaderService> self(this);
    const quint64 epoch = _epoch;
    QCoro::Task<Bytes> fetch = _fetch(url);
    const Bytes result = co_await std::move(fetch);
    if (!self || epoch != _epoch) {
        co_return;
    }
    if (result) {
        _putInMemory(url, *result);
        if (_diskDir) {
            const QString path = QDir(*_diskDir).filePath(_urlToFilename(url));
            // Not awaited: the waiters need not wait for the disk, and a failed write only
            // means a download more after the next restart.
            ImageWorkerPool::run(
                [path, bytes = *result] { return ImageDiskCache::writeFile(path, bytes); });
        }
    }
    --_activeDownloads;
    _completeWaiters(url, result);
    _drainQueue();
}

QCoro::Task<ImageLoaderService::Bytes> ImageLoaderService::_fetch(QString url) {
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme();
    // Only the web: an image address must never make us read local files or resources.
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        co_return std::nullopt;
    }
    QNetworkRequest request(address);
    request.setRawHeader("Accept", kAcceptHeader);
    request.setRawHeader("User-Agent", kUserAgent);
    // Exactly the two headers: nothing an image host set (a cookie, a credential) goes back
    // to it or on to another host. Without a credential to carry, a redirect may lead to
    // another host (image hosts hand out their CDN's addresses), never down to http.
    NetworkRequestPolicy::apply(request, NetworkRequestPolicy::Redirects::NoLessSafe);

    QPointer<ImageLoaderService> self(this);
    QNetworkReply *reply = _network->get(request);
    _runningReplies.insert(reply);
    bool aborting = false;
    // Context of the connections below: they capture this frame, so they are cut as soon
    // as the reply is done.
    std::unique_ptr<QObject> watchers(new QObject);
    // Qt's transfer time-out only notices silence; the limit is for the whole download.
    auto *deadline = new QTimer(watchers.get());
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, watchers.get(), [reply, &aborting] {
        aborting = true;
        NetworkRequestPolicy::abortLater(reply);
    });
    deadline->start(kDownloadTimeoutMs);
    QObject::connect(reply, &QNetworkReply::downloadProgress, watchers.get(),
                     [reply, &aborting](qint64 received, qint64 total) {
                         if ((received > kMaxDownloadBytes || total > kMaxDownloadBytes) &&
                             !aborting) {
                             aborting = true;
                             NetworkRequestPolicy::abortLater(reply);
                         }
                     });

    if (!reply->isFinished()) {
        auto finished = qCoro(reply).waitForFinished();
        co_await finished;
    }
    watchers.reset();
    if (self) {
        _runningReplies.remove(reply);
    }
    Bytes result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The whole body is buffered by now; asking read() for the cap would allocate the cap.
    if (reply->error() == QNetworkReply::NoError && status == 200 &&
        reply->bytesAvailable() <= kMaxDownloadBytes) {
        QByteArray body = reply->readAll();
        if (!body.isEmpty()) {
            result = std::move(body);
        }
    }
    reply->deleteLater();
    co_return result;
}

QCoro::Task<void> ImageLoaderService::_ensureDiskInit() {
    if (_diskInitStarted) {
        co_return;
    }
    _diskInitStarted = true;
    QPointer<ImageLoaderService> self(this);
    const quint64 epoch = _epoch;
    const QString baseDir = _baseDirOverride.value_or(ImageDiskCache::userBaseDirectory());
    const QFuture<DiskInitOutcome> prepared = ImageWorkerPool::run([baseDir] {
        DiskInitOutcome result;
        result.dir = ImageDiskCache::prepareDirectory(baseDir, &result.error);
        return result;
    });
    const DiskInitOutcome outcome = co_await prepared;
    if (!self || epoch != _epoch) {
        co_return;
    }
    if (outcome.dir) {
        _diskDir = outcome.dir;
    } else {
        qCDebug(lcImages).noquote()
            << u"[ImageLoaderService] Error al inicializar caché en disco: "_qs + outcome.error;
    }
}

void ImageLoaderService::_completeWaiters(const QString &url, const Bytes &result) {
    const QList<Completion> completions = _waiters.take(url);
    for (const Completion &completion : completions) {
        _complete(completion, result);
    }
}

void ImageLoaderService::_complete(const Completion &completion, const Bytes &result) {
    if (completion->future().isFinished()) {
        return;
    }
    completion->addResult(result);
    completion->finish();
}

} // namespace zentu
