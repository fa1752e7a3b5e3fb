// The two caches on their own: the memory cache's order and bound, and the disk cache's
// file names, private directory and file handling on real files.
#include "ImageDiskCache.h"
#include "ImageMemoryCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using zentu::ImageDiskCache;
using zentu::ImageMemoryCache;

namespace {
// Qt has separate flags for the owner and for the current user, and on Unix it can report both for
// one directory. The mask needs both sets, so that what remains after removing it is group and
// other access.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

// The marker makes a failed read show up in a comparison as such, instead of looking like an empty
// file.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // A short write counts as a failure too, so a test does not go on with a truncated file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestImageCaches : public QObject {
    Q_OBJECT

private slots:
    void memoryCacheEvictsLeastRecentlyUsed() {
        // With room for three, urls() lists from oldest to newest. Reading "a" turns a, b, c into
        // b, c, a; updating "b" moves nothing; adding "d" then pushes out "b" and leaves c, a, d.
        ImageMemoryCache cache(3);
        cache.put(QStringLiteral("a"), "1");
        cache.put(QStringLiteral("b"), "2");
        cache.put(QStringLiteral("c"), "3");
        QCOMPARE(cache.get(QStringLiteral("a")), std::optional<QByteArray>("1")); // protects a
        cache.put(QStringLiteral("b"), "2b"); // an update keeps b's place (oldest)
        QCOMPARE(cache.urls(), (QStringList{"b", "c", "a"}));
        cache.put(QStringLiteral("d"), "4");
        QCOMPARE(cache.urls(), (QStringList{"c", "a", "d"}));
        QVERIFY(!cache.get(QStringLiteral("b")).has_value());
        QCOMPARE(cache.size(), 3);
    }

    void fnv1aMatchesPublishedVectors_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<quint64>("hash");
        // With no bytes to mix in, the hash is still at its starting value.
        QTest::newRow("empty") << QByteArray() << Q_UINT64_C(0xcbf29ce484222325);
        QTest::newRow("a") << QByteArray("a") << Q_UINT64_C(0xaf63dc4c8601ec8c);
        QTest::newRow("foobar") << QByteArray("foobar") << Q_UINT64_C(0x85944171f73967e8);
    }

    void fnv1aMatchesPublishedVectors() {
        QFETCH(QByteArray, input);
        QFETCH(quint64, hash);
        QCOMPARE(ImageDiskCache::fnv1a64(input), hash);
    }

    void fileNames_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("extension");
        QTest::newRow("jpg") << "https://cdn.example/p/1.jpg"
                             << ".jpg";
        // Case is ignored and the longer spelling maps to ".jpg", so both spellings share one
        // extension.
        QTest::newRow("upper-case JPEG") << "https://cdn.example/p/1.JPEG"
                                         << ".jpg";
        // The extension comes from the path. A check on the end of the whole address would be
        // misled by "2.jpg" in the query, and in the next row by "x.png" in the fragment.
        QTest::newRow("png with a query") << "https://cdn.example/p/1.png?v=2.jpg"
                                          << ".png";
        QTest::newRow("webp with a fragment") << "https://cdn.example/1.WebP#x.png"
                                              << ".webp";
        // A GIF is recognisable by its name but still gets the general ".img", like an address
        // with no extension.
        QTest::newRow("gif") << "https://cdn.example/p/1.GIF"
                             << ".img";
        QTest::newRow("no extension") << "https://cdn.example/p/1"
                                      << ".img";
        // The ".png" belongs to the host and the path is just "/", so it must not count.
        QTest::newRow("extension only in the host") << "https://x.png/"
                                                    << ".img";
        // The bracket of the IPv6 host is not closed, so the address is invalid. It still has to
        // give a usable file name.
        QTest::newRow("does not parse") << "http://[::1/x.png"
                                        << ".img";
    }

    void fileNames() {
        QFETCH(QString, url);
        QFETCH(QString, extension);
        // The hash covers the whole address, query included, while the extension looks at the path
        // alone. Two addresses that differ only in their query are thus hashed as different
        // inputs.
        const QString expected = QStringLiteral("zentu_") +
                                 QString::number(ImageDiskCache::fnv1a64(url.toUtf8()), 16) +
                                 extension;
        QCOMPARE(ImageDiskCache::fileNameFor(url), expected);
    }

    // Lower-case hexadecimal without leading zeros, over the UTF-8 bytes.
    void fileNameHashIsLowerCaseHexOfUtf8() {
        // The accented letters take two bytes each in UTF-8, so hashing the text in another
        // encoding would give a different name.
        const QString url = QStringLiteral("https://cdn.example/ñ/póster.png");
        const QString name = ImageDiskCache::fileNameFor(url);
        // Cuts the hash out of the name: 6 is the length of "zentu_" and 4 that of ".png".
        const QString hex = name.mid(6, name.size() - 6 - 4);
        bool ok = false;
        QCOMPARE(hex.toULongLong(&ok, 16), ImageDiskCache::fnv1a64(url.toUtf8()));
        QVERIFY(ok);
        QCOMPARE(hex, hex.toLower());
        // Without zero padding the length of the name varies; a hash whose top hex digit is zero
        // has at most 15 digits.
        QVERIFY(!hex.startsWith(QLatin1Char('0')));
    }

    void directoryIsPrivateToTheUser_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("usable");
        QTest::newRow("missing: created 0700") << "missing" << true;
        QTest::newRow("missing parents") << "parents" << true;
        QTest::newRow("open to others: tightened") << "open" << true;
        // A link is refused even when it leads to a real directory that could be written to,
        // because the cache must own the place it writes in.
        QTest::newRow("a link to another directory") << "link" << false;
        QTest::newRow("a dangling link") << "dangling" << false;
        QTest::newRow("a file") << "file" << false;
    }

    void directoryIsPrivateToTheUser() {
        QFETCH(QString, setup);
        QFETCH(bool, usable);
        QTemporaryDir temp;
        QString base = temp.path();
        // Has to match the name that prepareDirectory appends to the base, or the obstacles set up
        // below would sit beside the directory being tested.
        const QString dir = base + QStringLiteral("/zentu_img_cache");
        if (setup == QLatin1String("parents")) {
            // Neither "a" nor "b" exists, so the whole chain has to be created. `dir` was computed
            // from the old base and plays no part in this row.
            base += QStringLiteral("/a/b");
        } else if (setup == QLatin1String("open")) {
            QVERIFY(QDir().mkdir(dir));
            // Adds reading and entering for others and writing for the group. The directory
            // belongs to the user, so it is tightened and accepted, not refused.
            QVERIFY(QFile::setPermissions(dir, kOwnerOnly | QFile::ReadOther | QFile::ExeOther |
                                                   QFile::WriteGroup));
        } else if (setup == QLatin1String("link")) {
            QVERIFY(QDir().mkdir(temp.filePath(QStringLiteral("other"))));
            QVERIFY(QFile::link(temp.filePath(QStringLiteral("other")), dir));
        } else if (setup == QLatin1String("dangling")) {
            QVERIFY(QFile::link(temp.filePath(QStringLiteral("nowhere")), dir));
        } else if (setup == QLatin1String("file")) {
            QVERIFY(writeAll(dir, "x"));
        }
        QString error;
        const std::optional<QString> prepared = ImageDiskCache::prepareDirectory(base, &error);
        QCOMPARE(prepared.has_value(), usable);
        if (!usable) {
            QVERIFY(!error.isEmpty());
            // Creating the directory through the dangling link would make its target appear; a
            // refusal must leave nothing behind.
            QVERIFY(!QFileInfo::exists(temp.filePath(QStringLiteral("nowhere"))));
            return;
        }
        const QFileInfo info(*prepared);
        QVERIFY(info.isDir() && !info.isSymLink());
        // The effective user is the one that new files belong to, which can differ from the real
        // user.
        QCOMPARE(info.ownerId(), ::geteuid());
        // Clearing the owner's bits leaves those of group and others, and none may remain.
        QCOMPARE(info.permissions() & ~kOwnerOnly, QFile::Permissions());
    }

    void filesAreWrittenWholeAndLinksAreNotFollowed() {
        QTemporaryDir temp;
        const QString file = temp.filePath(QStringLiteral("zentu_1.png"));
        QVERIFY(ImageDiskCache::writeFile(file, "first"));
        QVERIFY(ImageDiskCache::writeFile(file, "second"));
        QCOMPARE(ImageDiskCache::readFile(file), std::optional<QByteArray>("second"));
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
        // Hidden files are listed as well, so a temporary file left over from either write would
        // show up here.
        QCOMPARE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("zentu_1.png")});

        const QString target = temp.filePath(QStringLiteral("target"));
        QVERIFY(writeAll(target, "precious"));
        const QString link = temp.filePath(QStringLiteral("zentu_2.png"));
        QVERIFY(QFile::link(target, link));
        // The target is readable, so the refusal is due to the link itself.
        QVERIFY(!ImageDiskCache::readFile(link).has_value());
        // Writing replaces the link with a regular file instead of following it: the target keeps
        // "precious" and the old link name now holds "image".
        QVERIFY(ImageDiskCache::writeFile(link, "image"));
        QCOMPARE(readAll(target), QByteArray("precious"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(readAll(link), QByteArray("image"));
    }

    void unreadableFilesGiveNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a directory") << "directory";
        QTest::newRow("larger than any image") << "huge";
    }

    void unreadableFilesGiveNothing() {
        QFETCH(QString, kind);
        QTemporaryDir temp;
        const QString path = temp.filePath(QStringLiteral("zentu_x.jpg"));
        // The "missing" kind matches neither branch, so nothing is created and the path stays
        // absent.
        if (kind == QLatin1String("directory")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("huge")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte over the limit is enough to be refused. Growing the file by resize avoids
            // writing that much data.
            QVERIFY(file.resize(ImageDiskCache::kMaxFileBytes + 1)); // sparse
        }
        QVERIFY(!ImageDiskCache::readFile(path).has_value());
    }
};

// No GUI application is needed: the caches handle raw bytes and decode no images here.
QTEST_GUILESS_MAIN(TestImageCaches)
#include "tst_ImageCaches.moc"
