// ZentuNetworkImage drawn in a real window: the default placeholder, the error view and a
// loaded picture covering its box as its alignment says. Saves
// <build>/screenshots/network-image-states.png to look at.
#include "AppStartup.h"
#include "GuiTestMain.h"
#include "ImageLoaderServiceTesting.h"
#include "ImageTestServer.h"
#include "NetworkImageItem.h"
#include "TestPaths.h"

#include "ZentuQmlModule.h"
#include <QBuffer>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <tuple>

// Opens one QML scene of four views in a real window, feeds it from a local image server and reads
// the pixels that were drawn. openScene loads and shows the scene, the tests wait on each view's
// status property, and near compares points of a window grab whose places follow from the layout
// in kScene. The crop arithmetic is checked apart from the window, through a table of cases. The
// image service outlives a single test, so both window tests reset it before they start and after
// their views are gone.
ZENTU_IMPORT_QML_MODULE

using zentu::ImageLoaderServiceTesting;
using zentu::NetworkImageItem;
using zentu::test::ImageTestServer;

namespace {
// The boxes are 120 wide with gaps of 10, so they start at x 10, 140, 270 and 400 and cover y 10
// to 190. The pixel checks rely on these places, so a change to the layout moves them too. Two
// views use %3, which is why four views make three requests.
constexpr auto kScene = R"(
import QtQuick
import Zentu

Window {
    width: 540; height: 200; color: "black"
    Row {
        x: 10; y: 10; spacing: 10
        ZentuNetworkImage { objectName: "loading"; width: 120; height: 180
                            imageUrl: "%1"; memCacheWidth: 120; memCacheHeight: 180 }
        ZentuNetworkImage { objectName: "error"; width: 120; height: 180
                            imageUrl: "%2"; memCacheWidth: 120; memCacheHeight: 180 }
        ZentuNetworkImage { objectName: "centred"; width: 120; height: 180
                            imageUrl: "%3"; memCacheWidth: 120; memCacheHeight: 180 }
        ZentuNetworkImage { objectName: "right"; width: 120; height: 180
                            imageUrl: "%3"; memCacheWidth: 120; alignment: Qt.AlignRight
                            placeholder: Rectangle { color: "purple" } }
    }
}
)";

// Left half red, right half blue, wider than the boxes so that they crop it.
QByteArray halves() {
    // The full height of 150 in the boxes' 2:3 proportions gives a crop 100 wide. Centred, that is
    // x 100 to 200, split by the colour change at 150; aligned right, it is x 200 to 300, all
    // blue.
    QImage image(QSize(300, 150), QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = image.width() / 2; x < image.width(); ++x) {
            image.setPixelColor(x, y, Qt::blue);
        }
    }
    // The buffer writes straight into bytes, which is declared first and so outlives it. The
    // format has to be named because a device has no file name to take it from.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The bound is strict and applies to each channel. The placeholder (20, 20, 24) and the error
// background (10, 10, 12) differ by 10, 10 and 12, so blue alone tells them apart; a tolerance of
// 13 would make them equal.
bool near(QColor actual, QColor expected) {
    return qAbs(actual.red() - expected.red()) < 12 &&
           qAbs(actual.green() - expected.green()) < 12 &&
           qAbs(actual.blue() - expected.blue()) < 12;
}

// The scene with its three addresses (held, missing, shown), in a window that is shown and
// exposed. Null, with the reason logged, when it could not be opened.
std::unique_ptr<QQuickWindow> openScene(QQmlEngine &engine, const QString &held,
                                        const QString &missing, const QString &shown) {
    zentu::AppStartup::prepareEngine(engine);
    QQmlComponent component(&engine);
    // The three addresses go into one call of arg, which replaces all markers in a single pass, so
    // a percent sign inside an address is not taken for a marker.
    component.setData(QString::fromLatin1(kScene).arg(held, missing, shown).toUtf8(), QUrl());
    // A scene with errors gives null here, and the cast of null is null, so the one check below
    // covers both a failed load and a root that is not a window.
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        qWarning("scene not opened: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    // Ownership moves from the QObject pointer to the window pointer. It is released only after
    // the cast succeeded, so on the failure path above root still deletes whatever was created.
    std::ignore = root.release();
    std::unique_ptr<QQuickWindow> opened(window);
    opened->show();
    if (!QTest::qWaitForWindowExposed(opened.get())) {
        return nullptr;
    }
    return opened;
}
} // namespace

class TestZentuNetworkImage : public QObject {
    Q_OBJECT

private slots:
    void coverSource_data() {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRectF>("source");
        QTest::newRow("same proportions") << QSizeF(360, 540) << QSizeF(120, 180)
                                          << int(Qt::AlignCenter) << QRectF(0, 0, 360, 540);
        // The picture is scaled by the larger of 100/400 and 100/100, which is 1, so 100 of its
        // 400 columns show. The 300 left over are split evenly, and the crop starts at 150.
        QTest::newRow("wide, centred") << QSizeF(400, 100) << QSizeF(100, 100)
                                       << int(Qt::AlignCenter) << QRectF(150, 0, 100, 100);
        QTest::newRow("wide, left")
            << QSizeF(400, 100) << QSizeF(100, 100) << int(Qt::AlignLeft | Qt::AlignVCenter)
            << QRectF(0, 0, 100, 100);
        // Here the scale is 200/100 = 2, so the 200 by 200 box shows 100 by 100 of the picture.
        QTest::newRow("tall, top")
            << QSizeF(100, 400) << QSizeF(200, 200) << int(Qt::AlignTop | Qt::AlignHCenter)
            << QRectF(0, 0, 100, 100);
        // The alignment has no horizontal flag, which makes no difference as the full width shows.
        // The 300 spare rows all lie above the crop.
        QTest::newRow("tall, bottom") << QSizeF(100, 400) << QSizeF(200, 200)
                                      << int(Qt::AlignBottom) << QRectF(0, 300, 100, 100);
    }

    void coverSource() {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, box);
        QFETCH(int, alignment);
        QFETCH(QRectF, source);
        QCOMPARE(NetworkImageItem::coverSource(picture, box, Qt::Alignment(alignment)), source);
    }

    void drawsEachState() {
        ImageLoaderServiceTesting::reset(QString());
        ImageTestServer server;
        QVERIFY(server.start());
        server.setAnswer(QStringLiteral("/missing.png"), {404, {}, {}});
        server.setAnswer(QStringLiteral("/halves.png"), {200, halves(), {}});
        server.setAnswer(QStringLiteral("/held.png"), {200, halves(), {}});
        // Holding starts before the scene opens, so no view can get its answer until the test
        // releases it by path.
        server.setHolding(true);

        // Declared before the window so that it is destroyed after it: the items in the scene need
        // their engine for as long as they live.
        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> root = openScene(
            engine, server.url(QStringLiteral("/held.png")),
            server.url(QStringLiteral("/missing.png")), server.url(QStringLiteral("/halves.png")));
        QVERIFY(root);
        QQuickWindow *window = root.get();

        // Everything but the held picture arrives.
        QTRY_COMPARE(server.requestCount(), 3);
        QVERIFY(server.releaseOne(QStringLiteral("/missing.png")));
        QVERIFY(server.releaseOne(QStringLiteral("/halves.png")));
        // Looks the view up by objectName and reads its status as a plain number, so the test
        // needs no access to the type behind the QML element.
        auto status = [&](const char *name) {
            return root->findChild<QQuickItem *>(QString::fromLatin1(name))
                ->property("status")
                .toInt();
        };
        QTRY_COMPARE(status("error"), 3);   // Failed
        QTRY_COMPARE(status("centred"), 2); // Ready
        QTRY_COMPARE(status("right"), 2);
        QCOMPARE(status("loading"), 0); // still Loading
        QTest::qWait(400);              // let the 250 ms fades finish before looking

        const QImage shot = window->grabWindow();
        const QString dir =
            (zentu::test::binaryDir().isEmpty() ? QDir::currentPath() : zentu::test::binaryDir()) +
            QStringLiteral("/screenshots");
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(shot.save(dir + QStringLiteral("/network-image-states.png")));

        // The grab is in device pixels while the scene is laid out in logical ones. At a ratio of
        // 2 the point (274, 100) is read at (548, 200).
        const qreal dpr = window->devicePixelRatio();
        auto pixel = [&](int x, int y) { return shot.pixelColor(int(x * dpr), int(y * dpr)); };
        // Something other than the background within 16 px of (x, y): the icon.
        auto marked = [&](int cx, int cy, QColor background) {
            // Tries a square of 33 by 33 points and stops at the first that differs, so the icon's
            // exact shape and colour do not matter.
            for (int y = cy - 16; y <= cy + 16; ++y) {
                for (int x = cx - 16; x <= cx + 16; ++x) {
                    if (!near(pixel(x, y), background)) {
                        return true;
                    }
                }
            }
            return false;
        };
        const QColor placeholder(0x14, 0x14, 0x18);
        const QColor error(0x0a, 0x0a, 0x0c);
        // Four pixels inside the box's corner, clear of the icon, which is looked for around the
        // centre: (70, 100) is 10 + 60 and 10 + 90.
        QVERIFY2(near(pixel(14, 14), placeholder), qPrintable(pixel(14, 14).name()));
        QVERIFY2(marked(70, 100, placeholder), "placeholder icon missing");
        QVERIFY2(near(pixel(144, 14), error), qPrintable(pixel(144, 14).name()));
        QVERIFY2(marked(200, 100, error), "error icon missing");
        // Centred crop of a red | blue picture: red on the left, blue on the right.
        QVERIFY(near(pixel(274, 100), Qt::red));
        // The box covers x 270 to 390, so 274 and 366 lie on either side of its middle at 330.
        QVERIFY(near(pixel(366, 100), Qt::blue));
        // Aligned right: only the blue half shows.
        QVERIFY(near(pixel(404, 100), Qt::blue));
        // Both ends are read because a centred crop would also be blue here, but red at 404.
        QVERIFY(near(pixel(496, 100), Qt::blue));

        // The last answer is let go and the views are destroyed before the service is reset, so
        // the reset finds no view still waiting.
        server.releaseAll();
        root.reset();
        ImageLoaderServiceTesting::reset(QString());
    }

    // Once drawn, a picture lives only in its texture. When the item leaves the scene and
    // comes back, the texture is gone, and the same picture is decoded again and drawn.
    void pictureIsHeldOnlyByItsTextureAndComesBack() {
        ImageLoaderServiceTesting::reset(QString());
        ImageTestServer server;
        QVERIFY(server.start());
        server.setAnswer(QStringLiteral("/halves.png"), {200, halves(), {}});
        const QString url = server.url(QStringLiteral("/halves.png"));

        QQmlEngine engine;
        // All four views get the same address, so a single download serves the scene and the
        // request count below can show whether the picture was fetched again.
        std::unique_ptr<QQuickWindow> root = openScene(engine, url, url, url);
        QVERIFY(root);
        QQuickWindow *window = root.get();

        auto *view = root->findChild<QQuickItem *>(QStringLiteral("centred"));
        QVERIFY(view);
        QTRY_COMPARE(view->property("status").toInt(), 2); // Ready
        // The view may contain several frames, so they are filtered by whether they have a
        // picture, and exactly one must.
        QList<NetworkImageItem *> frames;
        for (auto *frame : view->findChildren<NetworkImageItem *>()) {
            if (frame->hasImage())
                frames.append(frame);
        }
        QCOMPARE(frames.size(), 1);
        NetworkImageItem *frame = frames.first();
        // The upload happens when a frame is rendered, some time after the status turns Ready,
        // hence the polling. The size must still be known once the picture itself is gone.
        QTRY_VERIFY(frame->image().isNull()); // uploaded and let go
        QCOMPARE(frame->pictureSize(), QSize(120, 180));

        const qreal dpr = window->devicePixelRatio();
        auto pixel = [&](const QImage &shot, int x, int y) {
            return shot.pixelColor(int(x * dpr), int(y * dpr));
        };
        auto drawnInHalves = [&] {
            const QImage shot = window->grabWindow();
            return near(pixel(shot, 274, 100), Qt::red) && near(pixel(shot, 366, 100), Qt::blue);
        };
        QTRY_VERIFY(drawnInHalves());

        // Created only after the first drawing, so it counts just the requests caused by leaving
        // the scene and coming back.
        QSignalSpy asked(frame, &NetworkImageItem::pictureNeeded);
        QQuickItem *row = view->parentItem();
        // This changes only the visual parent. The QObject parent keeps the item alive while it is
        // out of the scene, and the pause lets the window carry on without it.
        view->setParentItem(nullptr);
        QTest::qWait(50);
        view->setParentItem(row);
        // An item given a parent is added as its last child, and the Row places children in that
        // order. Without this the view would end up at x 400 and the pixels at 274 and 366 would
        // belong to its neighbour.
        view->stackBefore(root->findChild<QQuickItem *>(QStringLiteral("right"))); // its place
        QTRY_COMPARE(asked.size(), 1);
        QTRY_VERIFY(drawnInHalves());
        QTRY_VERIFY(frame->image().isNull());
        // Counted again after the picture was redrawn and released, because releasing it must not
        // itself cause another request.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(server.requestCount(), 1); // decoded again from the bytes at hand
        QCOMPARE(view->property("status").toInt(), 2);

        root.reset();
        ImageLoaderServiceTesting::reset(QString());
    }
};

ZENTU_GUI_TEST_MAIN(TestZentuNetworkImage)
#include "tst_ZentuNetworkImage.moc"
