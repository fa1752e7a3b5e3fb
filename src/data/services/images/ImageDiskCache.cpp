/*
 * Names, places, reads and writes the files of an image cache kept on disk. fileNameFor derives a
 * fixed name from an address, and prepareDirectory creates or vets the cache directory under a
 * given base. readFile and writeFile take full paths and do not vet the directory again, so
 * prepareDirectory has to succeed first. Refusals come back as an empty optional or false; only
 * the directory checks also explain themselves in an error text.
 */
#include "ImageDiskCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <filesystem>
#include <system_error>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace zentu {

namespace {
constexpr quint64 kFnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr quint64 kFnvPrime = 0x100000001b3ULL;
constexpr QFile::Permissions kOwnerOnlyDir = QFile::ReadOwner | QFile::WriteOwner |
                                             QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                                             QFile::ExeUser;

// Passing UTF-16 keeps non-ASCII names intact on Windows, where a narrow string would be read in
// the local code page.
std::filesystem::path nativePath(const QString &path) {
    return std::filesystem::path(path.toStdU16String());
}
} // namespace

// FNV-1a: XOR first, then multiply. File names are built from the result, so changing the order or
// the constants would orphan every file already cached.
quint64 ImageDiskCache::fnv1a64(QByteArrayView bytes) {
    quint64 hash = kFnvOffsetBasis;
    for (const char byte : bytes) {
        // char may be signed: without the cast, byte 0xE9 would be sign-extended and flip the
        // upper 56 bits too.
        hash ^= static_cast<quint8>(byte);
        hash *= kFnvPrime; // unsigned arithmetic keeps the low 64 bits
    }
    return hash;
}

// Judges by the address's path alone, not by the picture's bytes: a path ending in "a.JPEG"
// followed by "?w=200" still gives ".jpg".
QString ImageDiskCache::extensionFor(const QString &url) {
    const QUrl parsed(url);
    if (!parsed.isValid()) {
        return QStringLiteral(".img");
    }
    const QString path = parsed.path().toLower();
    if (path.endsWith(QLatin1String(".jpg")) || path.endsWith(QLatin1String(".jpeg"))) {
        return QStringLiteral(".jpg");
    }
    if (path.endsWith(QLatin1String(".png"))) {
        return QStringLiteral(".png");
    }
    if (path.endsWith(QLatin1String(".webp"))) {
        return QStringLiteral(".webp");
    }
    return QStringLiteral(".img");
}

// The whole address is hashed, query included, so one picture requested at two widths gets two
// files.
QString ImageDiskCache::fileNameFor(const QString &url) {
    return QStringLiteral("zentu_") + QString::number(fnv1a64(url.toUtf8()), 16) +
           extensionFor(url);
}

QString ImageDiskCache::userBaseDirectory() {
#ifdef Q_OS_WIN
    // %TEMP% is per user on Windows.
    return QDir::tempPath();
#else
    // The user's cache location is disk-backed and private by convention; the run-time
    // directory would be private too, but it is a small RAM disk and this cache only grows.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
#endif
}

// The error pointer must not be null, since refusals write through it.
std::optional<QString> ImageDiskCache::prepareDirectory(const QString &baseDir, QString *error) {
    if (baseDir.isEmpty()) {
        *error = QStringLiteral("no per-user directory for the cache");
        return std::nullopt;
    }
    if (!QDir().mkpath(baseDir)) {
        *error = QStringLiteral("cannot create %1").arg(baseDir);
        return std::nullopt;
    }
    const QString dirPath = QDir(baseDir).filePath(QString::fromLatin1(kDirectoryName));
    const QFileInfo existing(dirPath);
    // exists() follows links and is false for a dangling one; the extra link test skips mkdir then
    // and leaves the refusal to isPrivateToUser.
    if (!existing.exists() && !existing.isSymLink() && !QDir().mkdir(dirPath, kOwnerOnlyDir)) {
        *error = QStringLiteral("cannot create %1").arg(dirPath);
        return std::nullopt;
    }
    if (!isPrivateToUser(dirPath, error)) {
        return std::nullopt;
    }
    return dirPath;
}

bool ImageDiskCache::isPrivateToUser(const QString &dirPath, QString *error) {
    const QFileInfo info(dirPath);
    // Tested first because the directory, owner and permission queries below would describe the
    // link's target.
    if (info.isSymLink()) {
        *error = QStringLiteral("%1 is a symbolic link").arg(dirPath);
        return false;
    }
    if (!info.isDir()) {
        *error = QStringLiteral("%1 is not a directory").arg(dirPath);
        return false;
    }
#ifndef Q_OS_WIN
    if (info.ownerId() != ::geteuid()) {
        *error = QStringLiteral("%1 belongs to another user").arg(dirPath);
        return false;
    }
    constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Loose permissions are repaired, not refused: 0755 becomes 0700, and only a failed change
    // rejects the directory.
    if ((info.permissions() & kOthers) && !QFile::setPermissions(dirPath, kOwnerOnlyDir)) {
        *error = QStringLiteral("%1 is open to other users").arg(dirPath);
        return false;
    }
#endif
    return true;
}

std::optional<QByteArray> ImageDiskCache::readFile(const QString &path) {
    const QFileInfo info(path);
    // A file that does not exist fails isFile(), so a plain cache miss looks the same as a
    // refusal.
    if (info.isSymLink() || !info.isFile() || info.size() > kMaxFileBytes) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Asking for one byte past the cap exposes a file that grew after the size check, instead of
    // returning it cut short.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        return std::nullopt;
    }
    return bytes;
}

bool ImageDiskCache::writeFile(const QString &path, const QByteArray &bytes) {
    const QFileInfo target(path);
    // O_EXCL with a random name, mode 0600, in the same directory so the rename is atomic.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".zentu_tmp_XXXXXX")));
    // The file is meant to live on under its final name, so the failure path below must delete it
    // by hand.
    temp.setAutoRemove(false);
    if (!temp.open()) {
        return false;
    }
    const QString tempPath = temp.fileName();
    // Flushing here brings out errors on buffered data, such as a full disk, before the old file
    // is replaced.
    const bool written = temp.write(bytes) == bytes.size() && temp.flush();
    temp.close();
    std::error_code renameError;
    if (written) {
        // Replaces an existing target, which QFile::rename refuses to do; the error_code form
        // reports failure without throwing.
        std::filesystem::rename(nativePath(tempPath), nativePath(path), renameError);
    }
    if (!written || renameError) {
        QFile::remove(tempPath);
        return false;
    }
    return true;
}

} // namespace zentu
