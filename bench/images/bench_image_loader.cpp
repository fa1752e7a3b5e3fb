// Loads 1 000 distinct posters from a loopback host through ImageLoaderService (the way a
// grid of cards asks for them: all at once) and reports wall time and peak memory; then
// 10 000 more in batches of 1 000, reporting resident memory after each batch, which must
// stay flat (the memory cache holds 160 entries, the disk cache is on disk).
//
// Run: bench_image_loader [poster count] (default 1000)
#include "ImageLoaderService.h"
#include "ImageLoaderServiceTesting.h"
#include "PosterServer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The field name must include its colon, since its whole length is cut off before the number is
// read: "VmRSS:   2048 kB" gives 2048. Returns -1 when the file or the field is absent, as on
// systems without /proc.
qint64 statusKiB(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// Draws text, so it needs the QGuiApplication to exist first.
QByteArray makePoster() {
    QImage image(360, 540, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 360, 540);
    gradient.setColorAt(0, QColor(20, 40, 120));
    gradient.setColorAt(1, QColor(200, 80, 40));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Sans"), 40, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("ZENTU"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

struct Batch {
    int pending = 0;
    int loaded = 0;
};

// Both parameters are taken by value because the coroutine outlives the call: its frame keeps the
// URL and a share of the batch across the co_await.
QCoro::Task<void> loadOne(QString url, std::shared_ptr<Batch> batch) {
    const auto bytes = co_await zentu::ImageLoaderService::instance()->loadImage(url);
    batch->loaded += bytes ? 1 : 0;
    // Failed loads count down too; otherwise the wait in loadBatch would never end.
    --batch->pending;
}

// Starts `count` distinct posters and spins the event loop until all have answered.
int loadBatch(quint16 port, int first, int count) {
    auto batch = std::make_shared<Batch>();
    // Set in full before the first load, because a QCoro task starts running at once and may count
    // down before the next one is started.
    batch->pending = count;
    for (int i = first; i < first + count; ++i) {
        // The returned task can be dropped: the coroutine carries on without it, and completion is
        // tracked through the batch.
        loadOne(QStringLiteral("http://127.0.0.1:%1/posters/%2.jpg").arg(port).arg(i), batch);
    }
    while (batch->pending > 0) {
        // Sleeps until an event arrives, so waiting does not burn processor time that the loads
        // need.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return batch->loaded;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;

    const QByteArray poster = makePoster();
    QThread serverThread;
    PosterServer server(poster);
    server.moveToThread(&serverThread);
    serverThread.start();
    bool listening = false;
    // Runs listen() on the server's thread and blocks until it returns, so the port is set before
    // it is read below. The thread must already be running, or this call would wait forever.
    QMetaObject::invokeMethod(&server, "listen", Qt::BlockingQueuedConnection,
                              Q_RETURN_ARG(bool, listening));
    if (!listening) {
        std::fprintf(stderr, "cannot listen on loopback\n");
        return 1;
    }

    QTemporaryDir cache;
    zentu::ImageLoaderServiceTesting::reset(cache.path());
    std::printf("poster: %lld bytes; baseline RSS %lld KiB\n", qint64(poster.size()),
                statusKiB("VmRSS:"));

    QElapsedTimer timer;
    timer.start();
    const int loaded = loadBatch(server.port(), 0, count);
    const qint64 ms = timer.elapsed();
    // VmHWM is the highest resident size since the process started, so it also covers the setup
    // above and can never fall between batches.
    std::printf("%d distinct posters: %d loaded in %lld ms (%.2f ms each), %d requests; "
                "peak RSS %lld KiB, RSS now %lld KiB\n",
                count, loaded, ms, double(ms) / count, server.served(), statusKiB("VmHWM:"),
                statusKiB("VmRSS:"));

    const int batches = 10;
    for (int b = 0; b < batches; ++b) {
        timer.restart();
        // Starts past every earlier number so no URL repeats and no cache can answer: with a count
        // of 1000, the first batch asks for 1000 to 1999 and the last for 10000 to 10999.
        const int more = loadBatch(server.port(), count * (b + 1), count);
        std::printf("  +%d more (batch %d): %d loaded in %lld ms; RSS %lld KiB, peak %lld KiB\n",
                    count, b + 1, more, timer.elapsed(), statusKiB("VmRSS:"), statusKiB("VmHWM:"));
    }
    std::fflush(stdout);

    serverThread.quit();
    // The thread must have ended before its QThread is destroyed, and before the server is
    // destroyed from this thread.
    serverThread.wait();
    return 0;
}
