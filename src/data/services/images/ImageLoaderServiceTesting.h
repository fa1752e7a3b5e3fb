#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zentu {

// Test-only access to the process-wide image loader. Nothing in the shipped program
// includes this header.
class ImageLoaderServiceTesting {
public:
    ImageLoaderServiceTesting() = delete;

    // Forgets every cache, queue and waiter (waiters receive absent), aborts the running
    // downloads, and puts the disk cache in <baseDir>/zentu_img_cache (no disk cache when
    // baseDir is empty).
    static void reset(const QString &baseDir);
    [[nodiscard]] static int activeDownloads();
    [[nodiscard]] static int queued();
    // The addresses in the memory cache, least recently used first.
    [[nodiscard]] static QStringList memoryUrls();
    [[nodiscard]] static std::optional<QString> diskDir();
};

} // namespace zentu
