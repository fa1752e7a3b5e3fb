/*
 * Puts the single ImageLoaderService back to a fresh state under a chosen cache directory and
 * reads its private state, creating the service if no call has done so yet.
 */
#include "ImageLoaderServiceTesting.h"

#include "ImageLoaderService.h"
#include "NetworkRequestPolicy.h"

#include <QNetworkReply>

#include <utility>

namespace zentu {

void ImageLoaderServiceTesting::reset(const QString &baseDir) {
    ImageLoaderService *service = ImageLoaderService::instance();
    // Work started before the reset sees the new epoch and leaves the new state alone.
    ++service->_epoch;
    // The map is emptied before its promises are completed, so the loop walks a detached copy.
    const auto waiters = std::exchange(service->_waiters, {});
    for (const auto &completions : waiters) {
        for (const auto &completion : completions) {
            ImageLoaderService::_complete(completion, std::nullopt);
        }
    }
    service->_queue.clear();
    const auto replies = std::exchange(service->_runningReplies, {});
    for (QNetworkReply *reply : replies) {
        NetworkRequestPolicy::abortLater(reply);
    }
    // A download from the old epoch returns before its own decrement, so its slot is given back
    // here.
    service->_activeDownloads = 0;
    service->_memoryCache.clear();
    service->_diskDir.reset();
    // An empty baseDir marks the set-up as already started: _ensureDiskInit then returns at once
    // and _diskDir stays absent.
    service->_diskInitStarted = baseDir.isEmpty();
    service->_baseDirOverride = baseDir.isEmpty() ? std::nullopt : std::optional<QString>(baseDir);
}

int ImageLoaderServiceTesting::activeDownloads() {
    return ImageLoaderService::instance()->_activeDownloads;
}

int ImageLoaderServiceTesting::queued() {
    return static_cast<int>(ImageLoaderService::instance()->_queue.size());
}

QStringList ImageLoaderServiceTesting::memoryUrls() {
    return ImageLoaderService::instance()->_memoryCache.urls();
}

std::optional<QString> ImageLoaderServiceTesting::diskDir() {
    return ImageLoaderService::instance()->_diskDir;
}

} // namespace zentu
