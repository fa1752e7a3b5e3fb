// The image loader against a loopback image host: queue order, one download per address,
// cancellation, the memory and disk caches, failures and the request it sends.
#include "ImageDiskCache.h"
#include "ImageLoaderService.h"
#include "ImageLoaderServiceTesting.h"
#include "ImageTestServer.h"
#include "ImageWorkerPool.h"
#include "LoadProbe.h"
#include "NetworkRequestPolicy.h"
#include "ScriptedHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <vector>

using zentu::ImageDiskCache;
using zentu::ImageLoaderService;
using zentu::ImageLoaderServiceTesting;
using zentu::test::ImageTestServer;
using zentu::test::LoadProbe;
using zentu::test::RecordedRequest;
using zentu::test::ScriptedHttpServer;
using zentu::test::ScriptedResponse;

namespace {
QString path(int index) {
    return QStringLiteral("/posters/%1.png").arg(index);
}
} // namespace

class TestImageLoaderService : public QObject {
    Q_OBJECT

    std::unique_ptr<ImageTestServer> m_server;
    std::unique_ptr<QTemporaryDir> m_temp;

    ImageLoaderService *loader() { return ImageLoaderService::instance(); }
    QString cacheDir() const {
        return m_temp->filePath(QString::fromLatin1(ImageDiskCache::kDirectoryName));
    }
    QString cacheFile(const QString &url) const {
        return cacheDir() + QLatin1Char('/') + ImageLoaderService::_urlToFilename(url);
    }

private slots:
    void init() {
        m_temp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temp->isValid());
        ImageLoaderServiceTesting::reset(m_temp->path());
        m_server = std::make_unique<ImageTestServer>();
        QVERIFY(m_server->start());
    }

    void cleanup() {
        ImageLoaderServiceTesting::reset(QString());
        m_server.reset();
        m_temp.reset();
    }

    // Ten addresses at once: five downloads start, the other five wait and are then
    // served newest first, one per freed slot.
    void tenAddressesUseFiveSlotsNewestFirst() {
        ImageLoaderServiceTesting::reset(QString()); // no disk: requests queue in call order
        m_server->setHolding(true);
        std::vector<std::shared_ptr<LoadProbe>> probes;
        for (int i = 0; i < 10; ++i) {
            probes.push_back(LoadProbe::start(m_server->url(path(i))));
        }
        QCOMPARE(ImageLoaderServiceTesting::activeDownloads(), 5);
        QCOMPARE(ImageLoaderServiceTesting::queued(), 5);
        QTRY_COMPARE(m_server->requestCount(), 5);
        QStringList first = m_server->requestedPaths();
        first.sort();
        QCOMPARE(first, (QStringList{path(0), path(1), path(2), path(3), path(4)}));

        for (int expected = 9, served = 5; expected >= 5; --expected, ++served) {
            QVERIFY(m_server->releaseOne());
            QTRY_COMPARE(m_server->requestCount(), served + 1);
            QCOMPARE(m_server->requestedPaths().last(), path(expected));
        }
        m_server->releaseAll();
        for (int i = 0; i < 10; ++i) {
            QTRY_VERIFY(probes[i]->done);
            QVERIFY2(probes[i]->bytes.has_value(), qPrintable(path(i)));
        }
        QCOMPARE(ImageLoaderServiceTesting::activeDownloads(), 0);
    }

    void oneDownloadPerAddress() {
        m_server->setHolding(true);
        const QString url = m_server->url(path(1));
        const auto first = LoadProbe::start(url);
        QTRY_COMPARE(m_server->requestCount(), 1);
        const auto second = LoadProbe::start(url);
        const auto third = LoadProbe::start(url);
        QVERIFY(!second->cancel && !third->cancel); // joined requests get no handle
        m_server->releaseAll();
        QTRY_VERIFY(first->done && second->done && third->done);
        QCOMPARE(m_server->requestCount(), 1);
        QVERIFY(first->bytes.has_value());
        QCOMPARE(second->bytes, first->bytes);
        QCOMPARE(third->bytes, first->bytes);
    }

    // A request cancelled while queued never reaches the server, and everyone waiting for
    // its address (here one more caller who joined it) receives nothing.
    void cancelledQueuedRequestIsNeverDownloaded() {
        ImageLoaderServiceTesting::reset(QString());
        m_server->setHolding(true);
        std::vector<std::shared_ptr<LoadProbe>> busy;
        for (int i = 0; i < 5; ++i) {
            busy.push_back(LoadProbe::start(m_server->url(path(i))));
        }
        const QString url = m_server->url(QStringLiteral("/gone.png"));
        const auto gone = LoadProbe::start(url);
        const auto joined = LoadProbe::start(url);
        const auto kept = LoadProbe::start(m_server->url(QStringLiteral("/kept.png")));
        QVERIFY(gone->cancel);
        gone->cancel();
        QTRY_VERIFY((m_server->releaseAll(), gone->done && joined->done && kept->done));
        QVERIFY(!gone->bytes.has_value());
        QVERIFY(!joined->bytes.has_value());
        QVERIFY(kept->bytes.has_value());
        QCOMPARE(m_server->requestCount(QStringLiteral("/gone.png")), 0);
        QCOMPARE(m_server->requestCount(QStringLiteral("/kept.png")), 1);
        // The address is not poisoned: a new request downloads it.
        m_server->setHolding(false);
        const auto again = LoadProbe::start(url);
        QTRY_VERIFY(again->done);
        QVERIFY(again->bytes.has_value());
        QCOMPARE(m_server->requestCount(QStringLiteral("/gone.png")), 1);
    }

    // Cancelling after the download started changes nothing.
    void cancelAfterStartStillDelivers() {
        m_server->setHolding(true);
        const auto probe = LoadProbe::start(m_server->url(path(1)));
        QTRY_COMPARE(m_server->requestCount(), 1);
        probe->cancel();
        m_server->releaseAll();
        QTRY_VERIFY(probe->done);
        QVERIFY(probe->bytes.has_value());
    }

    // The 161st image evicts the least recently used one; a read protects an entry.
    void memoryCacheKeeps160MostRecentlyUsed() {
        ImageLoaderServiceTesting::reset(QString());
        std::vector<std::shared_ptr<LoadProbe>> probes;
        for (int i = 0; i < 160; ++i) {
            probes.push_back(LoadProbe::start(m_server->url(path(i))));
        }
        QTRY_VERIFY(
            std::all_of(probes.begin(), probes.end(), [](const auto &p) { return p->done; }));
        // Stored in the order the downloads finished.
        const QStringList stored = ImageLoaderServiceTesting::memoryUrls();
        QCOMPARE(stored.size(), 160);
        QVERIFY(loader()->getFromMemory(stored[0]).has_value()); // protects the oldest

        const auto last = LoadProbe::start(m_server->url(path(160)));
        QTRY_VERIFY(last->done);
        QVERIFY(last->bytes.has_value());
        QCOMPARE(ImageLoaderServiceTesting::memoryUrls().size(), 160);
        QVERIFY(!loader()->getFromMemory(stored[1]).has_value());
        QVERIFY(loader()->getFromMemory(stored[0]).has_value());
        QVERIFY(loader()->getFromMemory(m_server->url(path(160))).has_value());
        // A memory hit asks nobody.
        const int before = m_server->requestCount();
        const auto again = LoadProbe::start(m_server->url(path(160)));
        QVERIFY(again->done); // answered at once
        QCOMPARE(m_server->requestCount(), before);
    }

    // After a restart (caches in memory gone, the disk cache set up again) an image
    // downloaded before comes from the disk without a request.
    void restartReadsFromDisk() {
        const QString url = m_server->url(QStringLiteral("/restart.jpg"));
        const QByteArray jpeg = ImageTestServer::jpegBytes(Qt::blue);
        m_server->setAnswer(QStringLiteral("/restart.jpg"), {200, jpeg, {}});
        auto probe = LoadProbe::start(url);
        QTRY_VERIFY(probe->done);
        QCOMPARE(probe->bytes, std::optional<QByteArray>(jpeg));
        QTRY_VERIFY(QFile::exists(cacheFile(url))); // written in the background
        QVERIFY(cacheFile(url).endsWith(QLatin1String(".jpg")));

        ImageLoaderServiceTesting::reset(m_temp->path());
        probe = LoadProbe::start(url);
        QTRY_VERIFY(probe->done);
        QCOMPARE(probe->bytes, std::optional<QByteArray>(jpeg));
        QCOMPARE(m_server->requestCount(), 1);
        QVERIFY(loader()->getFromMemory(url).has_value());
        // Nothing but the cached file (no temporary file left behind).
        QCOMPARE(QDir(cacheDir()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
    }

    void failuresLeaveNothingBehind_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("404") << 404 << ImageTestServer::pngBytes(Qt::red);
        QTest::newRow("500") << 500 << QByteArray("oops");
        QTest::newRow("200 with an empty body") << 200 << QByteArray();
        QTest::newRow("204") << 204 << QByteArray();
    }

    void failuresLeaveNothingBehind() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_server->setAnswer(QStringLiteral("/bad.png"), {status, body, {}});
        const QString url = m_server->url(QStringLiteral("/bad.png"));
        const auto probe = LoadProbe::start(url);
        QTRY_VERIFY(probe->done);
        QVERIFY(!probe->bytes.has_value());
        QVERIFY(!loader()->getFromMemory(url).has_value());
        QVERIFY(zentu::ImageWorkerPool::pool()->waitForDone(5000)); // any background write
        QVERIFY(!QFile::exists(cacheFile(url)));
        QCOMPARE(ImageLoaderServiceTesting::activeDownloads(), 0);
    }

    void addressesThatAreNotFetched_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << QString();
        QTest::newRow("no scheme") << QStringLiteral("posters/1.png");
        QTest::newRow("local file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("resource") << QStringLiteral("qrc:/qt/qml/Zentu/assets/images/icon.svg");
        QTest::newRow("does not parse") << QStringLiteral("http://[::1/x.png");
    }

    void addressesThatAreNotFetched() {
        QFETCH(QString, url);
        const auto probe = LoadProbe::start(url);
        QTRY_VERIFY(probe->done);
        QVERIFY(!probe->bytes.has_value());
        QCOMPARE(ImageLoaderServiceTesting::activeDownloads(), 0);
    }

    // Exactly the two download headers: no token, no client key, no cookie even when the
    // host set one.
    void sendsOnlyTheDownloadHeaders() {
        m_server->setAnswer(QStringLiteral("/cookie.png"),
                            {200,
                             ImageTestServer::pngBytes(Qt::green),
                             {{"Set-Cookie", "session=secret; Path=/"}}});
        for (const QString &p : {QStringLiteral("/cookie.png"), QStringLiteral("/next.png")}) {
            const auto probe = LoadProbe::start(m_server->url(p));
            QTRY_VERIFY(probe->done);
            QVERIFY(probe->bytes.has_value());
        }
        QCOMPARE(m_server->requestCount(), 2);
        for (const ImageTestServer::Request &request : m_server->requests()) {
            QCOMPARE(request.header("Accept"),
                     QByteArray("image/avif,image/webp,image/apng,image/svg+xml,image/*,*/"
                                "*;q=0.8"));
            QCOMPARE(request.header("User-Agent"), QByteArray("ZENTU-App/1.0"));
            for (const char *absent : {"Authorization", "X-API-Token", "Cookie"}) {
                QVERIFY2(!request.hasHeader(absent), absent);
            }
        }
    }

    // An image host may send us on to another host (its CDN), but nothing goes there beyond
    // the download headers: not the credentials of the address, no cookie, no token or
    // client key. A loop of redirects ends after a few hops, with nothing.
    void redirectsCarryNoCredentialsElsewhere() {
        const QByteArray png = ImageTestServer::pngBytes(Qt::green);
        ScriptedHttpServer cdn;
        QVERIFY(cdn.start());
        cdn.setHandler([png](const RecordedRequest &) {
            return ScriptedResponse::withContentType(200, png, "image/png")
                .withHeader("Set-Cookie", "cdn=secret; Path=/");
        });
        ScriptedHttpServer host;
        QVERIFY(host.start());
        const QByteArray away = cdn.baseUrl().toUtf8() + "/cdn/poster.png";
        host.setHandler([away](const RecordedRequest &request) {
            if (request.path == "/loop.png")
                return ScriptedResponse::json(302, {}).withHeader("Location", "/loop.png");
            return ScriptedResponse::json(302, {})
                .withHeader("Location", away)
                .withHeader("Set-Cookie", "host=secret; Path=/");
        });

        QUrl address(host.baseUrl() + QStringLiteral("/poster.png"));
        address.setUserName(QStringLiteral("viewer"));
        address.setPassword(QStringLiteral("secret"));
        for (const QString &url :
             {address.toString(), host.baseUrl() + QStringLiteral("/again.png")}) {
            const auto probe = LoadProbe::start(url);
            QTRY_VERIFY(probe->done);
            QCOMPARE(probe->bytes, std::optional<QByteArray>(png));
        }
        QCOMPARE(cdn.requestCount(), 2);
        for (const RecordedRequest &request : cdn.requests()) {
            QCOMPARE(request.header("User-Agent"), QByteArray("ZENTU-App/1.0"));
            for (const char *absent :
                 {"Authorization", "Proxy-Authorization", "X-API-Token", "Cookie"}) {
                QVERIFY2(!request.hasHeader(absent), absent);
            }
        }
        QVERIFY(!host.lastRequest().hasHeader("Cookie"));

        const int before = host.requestCount();
        const auto loop = LoadProbe::start(host.baseUrl() + QStringLiteral("/loop.png"));
        QTRY_VERIFY(loop->done);
        QVERIFY(!loop->bytes.has_value());
        // Qt may resend a request when a kept-alive connection closes under it.
        const int hops = host.requestCount() - before;
        QVERIFY2(hops <= 2 * (1 + zentu::NetworkRequestPolicy::kMaxRedirects),
                 QByteArray::number(hops).constData());
        QCOMPARE(ImageLoaderServiceTesting::activeDownloads(), 0);
    }

    // A link planted where a cached file would be is never read: the image is downloaded.
    void cachedFileThatIsALinkIsIgnored() {
        const QString url = m_server->url(QStringLiteral("/linked.png"));
        QTemporaryDir elsewhere;
        const QString secret = elsewhere.filePath(QStringLiteral("secret.png"));
        {
            QFile file(secret);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ImageTestServer::pngBytes(Qt::yellow));
        }
        QVERIFY(QDir().mkpath(cacheDir()));
        QVERIFY(QFile::setPermissions(cacheDir(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::link(secret, cacheFile(url)));
        const auto probe = LoadProbe::start(url);
        QTRY_VERIFY(probe->done);
        QCOMPARE(probe->bytes, std::optional<QByteArray>(ImageTestServer::pngBytes(Qt::red)));
        QCOMPARE(m_server->requestCount(), 1);
        // The write replaced the link itself; the file it pointed to is untouched.
        QTRY_VERIFY(!QFileInfo(cacheFile(url)).isSymLink());
        QFile file(secret);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), ImageTestServer::pngBytes(Qt::yellow));
    }

    // Without a usable disk cache (here: its place is taken by a file) the failure is
    // reported once and images still load from the network and memory.
    void unusableDiskCacheStillLoads() {
        {
            QFile blocker(cacheDir());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral(
                                 "^\\[ImageLoaderService\\] Error al inicializar caché en "
                                 "disco: .+")));
        for (int i = 0; i < 2; ++i) {
            const auto probe = LoadProbe::start(m_server->url(path(i)));
            QTRY_VERIFY(probe->done);
            QVERIFY(probe->bytes.has_value());
        }
        QVERIFY(!ImageLoaderServiceTesting::diskDir().has_value());
    }
};

QTEST_GUILESS_MAIN(TestImageLoaderService)
#include "tst_ImageLoaderService.moc"
