// The logic behind ZentuNetworkImage, without drawing: what the view shows for each
// outcome, and how views share, cancel and drop requests.
#include "ImageLoaderService.h"
#include "ImageLoaderServiceTesting.h"
#include "ImageTestServer.h"
#include "LoadProbe.h"
#include "NetworkImageRequest.h"

#include <QMetaEnum>
#include <QTest>

#include <memory>
#include <vector>

using zentu::ImageLoaderService;
using zentu::ImageLoaderServiceTesting;
using zentu::NetworkImageRequest;
using zentu::test::ImageTestServer;
using zentu::test::LoadProbe;
using Status = zentu::NetworkImageRequest::Status;

Q_DECLARE_METATYPE(zentu::NetworkImageRequest::Status)

namespace {
// A view with a history of the states it went through, holding the last picture it was
// handed as a drawing view would.
struct View {
    std::unique_ptr<NetworkImageRequest> request = std::make_unique<NetworkImageRequest>();
    std::shared_ptr<QList<Status>> states = std::make_shared<QList<Status>>();
    std::shared_ptr<QImage> picture = std::make_shared<QImage>();

    View(const QString &url, QSize size = QSize(36, 54)) {
        request->setImageUrl(url);
        request->setMemCacheWidth(size.width());
        request->setMemCacheHeight(size.height());
        QObject::connect(request.get(), &NetworkImageRequest::statusChanged, request.get(),
                         [r = request.get(), s = states] { s->append(r->status()); });
        QObject::connect(request.get(), &NetworkImageRequest::imageDecoded, request.get(),
                         [p = picture](const QImage &image) { *p = image; });
        request->start();
    }
    [[nodiscard]] Status status() const { return request->status(); }
    [[nodiscard]] QColor centre() const {
        return picture->pixelColor(picture->width() / 2, picture->height() / 2);
    }
};
} // namespace

class TestNetworkImageRequest : public QObject {
    Q_OBJECT

    std::unique_ptr<ImageTestServer> m_server;

    std::vector<std::unique_ptr<View>> busyFiveSlots() {
        std::vector<std::unique_ptr<View>> views;
        for (int i = 0; i < ImageLoaderService::kMaxConcurrentDownloads; ++i) {
            views.push_back(
                std::make_unique<View>(m_server->url(QStringLiteral("/busy/%1.png").arg(i))));
        }
        return views;
    }

    // Answers whatever waits; true once nothing is queued, running or held.
    bool allServed() {
        m_server->releaseAll();
        return ImageLoaderServiceTesting::queued() == 0 &&
               ImageLoaderServiceTesting::activeDownloads() == 0 && m_server->heldCount() == 0;
    }

private slots:
    void init() {
        ImageLoaderServiceTesting::reset(QString()); // no disk: queue order is call order
        m_server = std::make_unique<ImageTestServer>();
        QVERIFY(m_server->start());
        m_server->setAnswer(QStringLiteral("/green.png"),
                            {200, ImageTestServer::pngBytes(Qt::green), {}});
        m_server->setAnswer(QStringLiteral("/missing.png"), {404, {}, {}});
        m_server->setAnswer(QStringLiteral("/page.png"), {200, "<html></html>", {}});
    }

    void cleanup() {
        ImageLoaderServiceTesting::reset(QString());
        m_server.reset();
    }

    void showsWhatCame_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Status>("finalStatus");
        QTest::addColumn<QList<Status>>("states");
        QTest::newRow("picture") << "/green.png" << Status::Ready
                                 << QList<Status>{Status::Decoding, Status::Ready};
        QTest::newRow("404") << "/missing.png" << Status::Failed << QList<Status>{Status::Failed};
        QTest::newRow("bytes that are no picture")
            << "/page.png" << Status::Failed << QList<Status>{Status::Decoding, Status::Failed};
    }

    void showsWhatCame() {
        QFETCH(QString, path);
        QFETCH(Status, finalStatus);
        QFETCH(QList<Status>, states);
        View view(m_server->url(path));
        QCOMPARE(view.status(), Status::Loading); // the placeholder while it loads
        QTRY_COMPARE(view.status(), finalStatus);
        QCOMPARE(*view.states, states);
        QCOMPARE(view.request->hasBytes(), finalStatus == Status::Ready || path == "/page.png");
        if (finalStatus == Status::Ready) {
            QCOMPARE(view.picture->size(), QSize(36, 54));
            QCOMPARE(view.request->imageSize(), QSize(36, 54));
            QCOMPARE(view.centre(), QColor(Qt::green));
            QVERIFY(view.request->animateChanges()); // placeholder to picture fades
        }
    }

    void emptyAddressShowsTheErrorViewAtOnce() {
        View view{QString()};
        QCOMPARE(view.status(), Status::Failed);
        QCOMPARE(m_server->requestCount(), 0);
    }

    // A cached image never shows the placeholder, and appears without a fade.
    void memoryHitSkipsThePlaceholder() {
        const auto probe = LoadProbe::start(m_server->url(QStringLiteral("/green.png")));
        QTRY_VERIFY(probe->done);
        View view(m_server->url(QStringLiteral("/green.png")));
        // Decoding, or already Ready when the worker finished before the view asked to be
        // told (then the answer comes at once).
        QVERIFY2(view.status() == Status::Decoding || view.status() == Status::Ready,
                 QMetaEnum::fromType<Status>().valueToKey(int(view.status())));
        QTRY_COMPARE(view.status(), Status::Ready);
        QVERIFY(!view.states->contains(Status::Loading));
        QVERIFY(!view.request->animateChanges());
        QCOMPARE(m_server->requestCount(), 1);
    }

    void tenViewsForTenAddresses() {
        m_server->setHolding(true);
        std::vector<std::unique_ptr<View>> views;
        for (int i = 0; i < 10; ++i) {
            views.push_back(
                std::make_unique<View>(m_server->url(QStringLiteral("/p/%1.png").arg(i))));
        }
        QTRY_COMPARE(m_server->requestCount(), 5);
        QCOMPARE(ImageLoaderServiceTesting::queued(), 5);
        QTRY_VERIFY(allServed());
        for (const auto &view : views) {
            QTRY_COMPARE(view->status(), Status::Ready);
        }
        QCOMPARE(m_server->requestCount(), 10);
    }

    void threeViewsForOneAddress() {
        m_server->setHolding(true);
        std::vector<std::unique_ptr<View>> views;
        for (int i = 0; i < 3; ++i) {
            views.push_back(std::make_unique<View>(m_server->url(QStringLiteral("/green.png"))));
        }
        QTRY_COMPARE(m_server->requestCount(), 1);
        m_server->releaseAll();
        for (const auto &view : views) {
            QTRY_COMPARE(view->status(), Status::Ready);
            QCOMPARE(view->centre(), QColor(Qt::green));
        }
        QCOMPARE(m_server->requestCount(), 1);
    }

    // A view gone before its turn causes no download; a view that joined its address
    // receives nothing and shows its error view.
    void viewGoneBeforeItsTurn_data() {
        QTest::addColumn<bool>("anotherViewJoins");
        QTest::newRow("alone") << false;
        QTest::newRow("another view joined") << true;
    }

    void viewGoneBeforeItsTurn() {
        QFETCH(bool, anotherViewJoins);
        m_server->setHolding(true);
        const auto busy = busyFiveSlots();
        auto gone = std::make_unique<View>(m_server->url(QStringLiteral("/gone.png")));
        std::unique_ptr<View> joined;
        if (anotherViewJoins) {
            joined = std::make_unique<View>(m_server->url(QStringLiteral("/gone.png")));
        }
        gone.reset();
        QTRY_COMPARE(m_server->requestCount(), 5);
        m_server->releaseAll();
        for (const auto &view : busy) {
            QTRY_COMPARE(view->status(), Status::Ready);
        }
        QTRY_COMPARE(ImageLoaderServiceTesting::queued(), 0);
        QCOMPARE(m_server->requestCount(QStringLiteral("/gone.png")), 0);
        if (joined) {
            QTRY_COMPARE(joined->status(), Status::Failed);
        }
    }

    // A new address cancels the queued request for the old one.
    void addressChangeCancelsTheQueuedRequest() {
        m_server->setHolding(true);
        const auto busy = busyFiveSlots();
        View view(m_server->url(QStringLiteral("/old.png")));
        view.request->setImageUrl(m_server->url(QStringLiteral("/green.png")));
        QCOMPARE(view.status(), Status::Loading);
        QTRY_VERIFY(allServed());
        // Served is not yet decoded: decoding runs on a worker thread.
        QTRY_COMPARE(view.status(), Status::Ready);
        QCOMPARE(view.centre(), QColor(Qt::green));
        QCOMPARE(m_server->requestCount(QStringLiteral("/old.png")), 0);
    }

    // A download that had already started cannot be cancelled; its late result must not
    // replace the picture of the view's new address.
    void lateResultOfTheOldAddressIsDropped() {
        m_server->setHolding(true);
        View view(m_server->url(QStringLiteral("/red.png")));
        QTRY_COMPARE(m_server->requestCount(), 1);
        view.request->setImageUrl(m_server->url(QStringLiteral("/green.png")));
        QTRY_COMPARE(m_server->requestCount(), 2);
        QVERIFY(m_server->releaseOne(QStringLiteral("/red.png")));
        QTRY_VERIFY(ImageLoaderService::instance()
                        ->getFromMemory(m_server->url(QStringLiteral("/red.png")))
                        .has_value());
        QCOMPARE(view.status(), Status::Loading);
        m_server->releaseAll();
        QTRY_COMPARE(view.status(), Status::Ready);
        QCOMPARE(view.centre(), QColor(Qt::green));
    }

    void newPixelSizeDecodesAgain() {
        View view(m_server->url(QStringLiteral("/green.png")));
        QTRY_COMPARE(view.status(), Status::Ready);
        view.request->setMemCacheWidth(18);
        view.request->setMemCacheHeight(0);
        QTRY_COMPARE(view.picture->size(), QSize(18, 27));
        QCOMPARE(view.status(), Status::Ready);
        QCOMPARE(m_server->requestCount(), 1);
    }

    // A view that lost its picture gets the same one again, from the bytes it has, with no
    // change of state (so nothing fades); when a newer picture is on its way, or nothing
    // was shown, there is nothing to restore.
    void restoreHandsTheShownPictureOverAgain() {
        View view(m_server->url(QStringLiteral("/green.png")));
        QTRY_COMPARE(view.status(), Status::Ready);
        const QList<Status> statesBefore = *view.states;
        int decoded = 0;
        QImage restored;
        QObject::connect(view.request.get(), &NetworkImageRequest::imageDecoded, view.request.get(),
                         [&decoded] { ++decoded; });
        QObject::connect(view.request.get(), &NetworkImageRequest::imageRestored,
                         view.request.get(),
                         [&restored](const QImage &image) { restored = image; });

        view.request->restore();
        QTRY_VERIFY(!restored.isNull());
        QCOMPARE(restored.size(), QSize(36, 54));
        QCOMPARE(restored.pixelColor(18, 27), QColor(Qt::green));
        QCOMPARE(*view.states, statesBefore);
        QCOMPARE(decoded, 0);
        QCOMPARE(m_server->requestCount(), 1);

        // A restore overtaken by a new address hands nothing over.
        restored = QImage();
        m_server->setAnswer(QStringLiteral("/red.png"),
                            {200, ImageTestServer::pngBytes(Qt::red), {}});
        view.request->restore();
        view.request->setImageUrl(m_server->url(QStringLiteral("/red.png")));
        QTRY_COMPARE(view.status(), Status::Ready);
        QCOMPARE(view.centre(), QColor(Qt::red));
        QTest::qWait(100);
        QVERIFY(restored.isNull());

        View failed(m_server->url(QStringLiteral("/missing.png")));
        QTRY_COMPARE(failed.status(), Status::Failed);
        QObject::connect(failed.request.get(), &NetworkImageRequest::imageRestored,
                         failed.request.get(),
                         [&restored](const QImage &image) { restored = image; });
        failed.request->restore();
        QTest::qWait(100);
        QVERIFY(restored.isNull());
    }
};

QTEST_MAIN(TestNetworkImageRequest)
#include "tst_NetworkImageRequest.moc"
