#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zentu {

// The files of the image disk cache: where the directory lives, how an address names its
// file, and reading and writing those files safely. Everything here blocks on the disk, so
// ImageLoaderService calls it from ImageWorkerPool, never from the UI thread.
//
// The directory is private to the user: on Windows the user's own temporary directory, on
// other systems the user's cache location (never the shared /tmp, where anyone could plant
// files or links for us to read or overwrite), with the directory itself mode 0700 and
// owned by the user. Files are written atomically and links are never followed.
class ImageDiskCache {
public:
    ImageDiskCache() = delete;

    static constexpr const char *kDirectoryName = "zentu_img_cache";
    // A cached file larger than any poster we would accept from the network is not ours.
    static constexpr qint64 kMaxFileBytes = 32LL * 1024 * 1024;

    // "zentu_" + FNV-1a 64 of the address's UTF-8 bytes in lower-case hex + extension.
    static QString fileNameFor(const QString &url);
    static quint64 fnv1a64(QByteArrayView bytes);
    // ".jpg", ".png", ".webp" or ".img", from the address's path.
    static QString extensionFor(const QString &url);

    // The per-user directory that holds the cache directory; empty when there is none.
    static QString userBaseDirectory();
    // Creates <baseDir>/zentu_img_cache (and missing parents) or checks the one there.
    // The directory's path, or absent with the reason in *error.
    static std::optional<QString> prepareDirectory(const QString &baseDir, QString *error);

    // A regular file's bytes; absent for a missing file, a link, or anything unreadable.
    static std::optional<QByteArray> readFile(const QString &path);
    // Writes through a temporary file in the same directory, renamed over the target, so
    // that a reader never sees half a file and an existing link is replaced, not followed.
    static bool writeFile(const QString &path, const QByteArray &bytes);

private:
    static bool isPrivateToUser(const QString &dirPath, QString *error);
};

} // namespace zentu
