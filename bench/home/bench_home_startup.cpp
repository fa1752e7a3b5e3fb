// The home screen's four costs, each beside what a minimal Qt Quick window (a ListView of
// 100 rectangles, built into this program) pays on the same machine in the same run:
//   1. process start to the window's first frame;
//   2. process start to the home screen drawn with the posters of every card in view;
//   3. CPU time (all threads) while the drawn screen sits idle, and the frames it draws (the
//      billboard turns its page every 8 s, so a home screen at rest still draws those);
//   4. resident memory at the end of that idle time, and how much of it the decoded pictures
//      of the page's network images still take (a picture is let go once its texture holds
//      it, so this is what waits to be uploaded), and the picture textures they hold, in
//      view and out of it.
// Then it asks for 60 frames back to back with nothing changed, which gives the price of one
// whole frame of the screen (processor time of all threads, and wall time) apart from how
// often something moves. Last, it scrolls the page down to its end and back to the top, as a
// viewer would, and reads the memory again.
// The app runs against zentu-devserver on 127.0.0.1, as a guest, with a cold and with a warm
// image cache.
//
// The program runs itself as a child for every sample, so each sample is a whole fresh
// process (fonts, QML, the first frames) with its own image cache directory:
//   bench_home_startup [runs per case, default 5] [idle seconds, default 15]
#include "ApiConstantsTesting.h"
#include "AppStartup.h"
#include "DevServerProcess.h"
#include "HomeScreen.h"
#include "NetworkImageItem.h"
#include "NetworkImagesSettled.h"

#include "ZentuQmlModule.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

ZENTU_IMPORT_QML_MODULE

using namespace zentu;
using namespace Qt::StringLiterals;

namespace {

const char *const kChildBaseUrl = "ZENTU_BENCH_BASE_URL";
const char *const kChildIdleMs = "ZENTU_BENCH_IDLE_MS";
// After the last poster, fades and the first cache writes finish before idle is measured.
constexpr int kSettleMs = 1500;
// Frames asked for back to back after the idle time (ZENTU_BENCH_FRAMES overrides, for
// profiling).
constexpr int kFullFrames = 60;
// Between two steps of the scroll down the page and back.
constexpr int kScrollStepMs = 150;

// Milliseconds since the kernel started this process (Linux), else since main() began.
double sinceProcessStart(const QElapsedTimer &mainTimer) {
#ifdef Q_OS_UNIX
    QFile stat(u"/proc/self/stat"_s);
    QFile uptime(u"/proc/uptime"_s);
    if (stat.open(QIODevice::ReadOnly) && uptime.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // Fields after the command name (which may hold spaces) start at ") ".
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
        const double startedAt = fields.value(19).toDouble() / ticks;
        const double now = uptime.readAll().split(' ').value(0).toDouble();
        if (startedAt > 0 && now > startedAt)
            return (now - startedAt) * 1000.0;
    }
#endif
    return static_cast<double>(mainTimer.elapsed());
}

// User and system time of every thread of this process, in milliseconds.
double cpuMs() {
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) {
        const auto ms = [](const timeval &time) {
            return static_cast<double>(time.tv_sec) * 1000.0 +
                   static_cast<double>(time.tv_usec) / 1000.0;
        };
        return ms(usage.ru_utime) + ms(usage.ru_stime);
    }
#endif
    return 0;
}

// A field of /proc/self/status in kB ("VmRSS", "RssAnon"), or -1.
qint64 statusKb(const QByteArray &name) {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Every item of the window, parents before their children (breadth first).
QList<QQuickItem *> itemsOf(QQuickWindow *window) {
    QList<QQuickItem *> items{window->contentItem()};
    for (qsizetype i = 0; i < items.size(); ++i)
        items += items.at(i)->childItems();
    return items;
}

// True once the rows are in and every network image inside the window has finished.
bool homeDrawn(QQuickWindow *window) {
    HomeScreen *screen = nullptr;
    for (QQuickItem *item : itemsOf(window)) {
        if (item->objectName() == u"homeScreenView"_s) {
            screen = item->property("screen").value<HomeScreen *>();
            break;
        }
    }
    if (!screen || screen->isLoading() || screen->movies().isEmpty())
        return false;
    return test::networkImagesSettled(window);
}

// Decoded pictures the page holds, in kB: those its network images have not uploaded yet.
qint64 decodedPicturesKb(QQuickWindow *window) {
    QSet<qint64> seen;
    qint64 bytes = 0;
    for (QQuickItem *item : itemsOf(window)) {
        if (auto *picture = qobject_cast<NetworkImageItem *>(item)) {
            const QImage image = picture->image();
            if (!image.isNull() && !seen.contains(image.cacheKey())) {
                seen.insert(image.cacheKey());
                bytes += image.sizeInBytes();
            }
        }
    }
    return bytes / 1024;
}

// Picture textures the page's network images hold, in kB, estimated at four bytes a pixel:
// all of them, and those of images that cannot be seen (hidden, or outside the window or a
// clipping parent).
struct TextureKb {
    qint64 all = 0;
    qint64 outOfView = 0;
};

bool inView(QQuickItem *item, QQuickWindow *window) {
    if (!item->isVisible() || item->opacity() <= 0)
        return false;
    QRectF seen = item->mapRectToScene(item->boundingRect())
                      .intersected(QRectF(QPointF(0, 0), QSizeF(window->size())));
    for (QQuickItem *parent = item->parentItem(); parent && !seen.isEmpty();
         parent = parent->parentItem()) {
        if (parent->opacity() <= 0)
            return false;
        if (parent->clip())
            seen = seen.intersected(parent->mapRectToScene(parent->boundingRect()));
    }
    return !seen.isEmpty();
}

TextureKb pictureTexturesKb(QQuickWindow *window) {
    TextureKb kb;
    for (QQuickItem *item : itemsOf(window)) {
        if (auto *picture = qobject_cast<NetworkImageItem *>(item);
            picture && picture->hasImage()) {
            const qint64 bytes =
                qint64(picture->pictureSize().width()) * picture->pictureSize().height() * 4;
            kb.all += bytes;
            if (!inView(picture, window))
                kb.outOfView += bytes;
        }
    }
    kb.all /= 1024;
    kb.outOfView /= 1024;
    return kb;
}

// The page that scrolls: the home page's column, else (the floor) the first item that
// scrolls vertically.
QQuickItem *scrollingPage(QQuickWindow *window) {
    QQuickItem *first = nullptr;
    for (QQuickItem *item : itemsOf(window)) {
        if (item->objectName() == u"homeLoadedView"_s)
            return item;
        if (!first && item->property("contentHeight").toReal() > item->height() &&
            item->metaObject()->indexOfProperty("contentY") >= 0)
            first = item;
    }
    return first;
}

// Measures one child process: the first frame, the moment `drawn` first holds after a
// frame, then the idle time after it. Prints one line of key=value fields and quits.
class ChildProbe : public QObject {
public:
    ChildProbe(QQuickWindow *window, const QElapsedTimer &mainTimer,
               std::function<bool(QQuickWindow *)> drawn)
        : m_window(window)
        , m_mainTimer(mainTimer)
        , m_drawn(std::move(drawn)) {
        m_idleMs = qEnvironmentVariableIntValue(kChildIdleMs);
        if (const int frames = qEnvironmentVariableIntValue("ZENTU_BENCH_FRAMES"); frames > 0)
            m_fullFrameCount = frames;
        connect(window, &QQuickWindow::frameSwapped, this, &ChildProbe::onFrame);
        // The page draws only what changes, so the check also runs on a timer; asking for
        // frames to run it would take the processor from the page it measures. Once the
        // check holds, one more frame is asked for, and the page counts as drawn when the
        // first frame synchronised after that has been swapped (render thread, hence the
        // direct connections and the atomic flags).
        connect(
            window, &QQuickWindow::beforeSynchronizing, this,
            [this] {
                if (m_drawnPending.load())
                    m_syncedAfterDrawn.store(true);
            },
            Qt::DirectConnection);
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                if (!m_syncedAfterDrawn.exchange(false) || m_drawnSwapped.exchange(true))
                    return;
                const double at = sinceProcessStart(m_mainTimer);
                QMetaObject::invokeMethod(
                    this, [this, at] { onDrawn(at); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        connect(&m_check, &QTimer::timeout, this, &ChildProbe::checkDrawn);
        m_check.start(16);
        QTimer::singleShot(90000, this, [] { std::exit(3); });
    }

private:
    void onFrame() {
        if (m_shownMs < 0)
            m_shownMs = sinceProcessStart(m_mainTimer);
        if (m_fullFrames >= 0) {
            if (++m_fullFrames < m_fullFrameCount) {
                m_window->update();
                return;
            }
            m_fullFrames = -1;
            m_fullCpuMs = (cpuMs() - m_cpuAtFull) / m_fullFrameCount;
            m_fullWallMs = static_cast<double>(m_fullTimer.elapsed()) / m_fullFrameCount;
            scrollToTheEndAndBack();
            return;
        }
        if (m_idleStarted) {
            ++m_idleFrames;
            return;
        }
        checkDrawn();
    }

    void checkDrawn() {
        if (m_drawnPending.load() || !m_drawn(m_window))
            return;
        m_check.stop();
        m_drawnPending.store(true);
        m_window->update();
    }

    void onDrawn(double at) {
        m_drawnMs = at;
        QTimer::singleShot(kSettleMs, this, [this] {
            m_idleStarted = true;
            m_cpuAtIdle = cpuMs();
            QTimer::singleShot(m_idleMs, this, &ChildProbe::endIdle);
        });
    }

    void endIdle() {
        m_idleStarted = false; // the frames that follow are not idle ones
        m_idleCpuMs = cpuMs() - m_cpuAtIdle;
        m_rssKb = statusKb("VmRSS");
        m_anonKb = statusKb("RssAnon");
        m_picturesKb = decodedPicturesKb(m_window);
        m_textures = pictureTexturesKb(m_window);
        m_fullFrames = 0;
        m_cpuAtFull = cpuMs();
        m_fullTimer.start();
        m_window->update();
    }

    // The page scrolled down to its end half a view at a time, as a viewer would, then
    // back to the top the same way; memory is read once the top has settled again.
    void scrollToTheEndAndBack() {
        QQuickItem *page = scrollingPage(m_window);
        if (!page) {
            finish();
            return;
        }
        const qreal step = page->height() / 2;
        const qreal end = std::max(0.0, page->property("contentHeight").toReal() - page->height());
        auto *steps = new QTimer(this);
        steps->setInterval(kScrollStepMs);
        connect(steps, &QTimer::timeout, this, [=, this, down = true]() mutable {
            const qreal now = page->property("contentY").toReal();
            if (down) {
                page->setProperty("contentY", std::min(end, now + step));
                down = now < end;
                return;
            }
            page->setProperty("contentY", std::max(0.0, now - step));
            if (now > 0)
                return;
            steps->deleteLater();
            QTimer::singleShot(kSettleMs, this, [this] {
                m_scrolledRssKb = statusKb("VmRSS");
                m_scrolledAnonKb = statusKb("RssAnon");
                m_scrolledTextures = pictureTexturesKb(m_window);
                finish();
            });
        });
        steps->start();
    }

    void finish() {
        std::printf("shown_ms=%.1f drawn_ms=%.1f idle_cpu_ms=%.1f idle_frames=%d rss_kb=%lld "
                    "anon_kb=%lld pictures_kb=%lld textures_kb=%lld hidden_textures_kb=%lld "
                    "frame_cpu_ms=%.2f frame_wall_ms=%.2f scrolled_rss_kb=%lld "
                    "scrolled_anon_kb=%lld scrolled_textures_kb=%lld\n",
                    m_shownMs, m_drawnMs, m_idleCpuMs, m_idleFrames,
                    static_cast<long long>(m_rssKb), static_cast<long long>(m_anonKb),
                    static_cast<long long>(m_picturesKb), static_cast<long long>(m_textures.all),
                    static_cast<long long>(m_textures.outOfView), m_fullCpuMs, m_fullWallMs,
                    static_cast<long long>(m_scrolledRssKb),
                    static_cast<long long>(m_scrolledAnonKb),
                    static_cast<long long>(m_scrolledTextures.all));
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QQuickWindow *m_window;
    const QElapsedTimer &m_mainTimer;
    std::function<bool(QQuickWindow *)> m_drawn;
    QTimer m_check;
    std::atomic<bool> m_drawnPending{false};
    std::atomic<bool> m_syncedAfterDrawn{false};
    std::atomic<bool> m_drawnSwapped{false};
    int m_idleMs = 15000;
    double m_shownMs = -1;
    double m_drawnMs = -1;
    bool m_idleStarted = false;
    double m_cpuAtIdle = 0;
    int m_idleFrames = 0;
    double m_idleCpuMs = 0;
    qint64 m_rssKb = -1;
    qint64 m_anonKb = -1;
    qint64 m_picturesKb = 0;
    TextureKb m_textures;
    int m_fullFrameCount = kFullFrames;
    int m_fullFrames = -1;
    double m_cpuAtFull = 0;
    QElapsedTimer m_fullTimer;
    double m_fullCpuMs = 0;
    double m_fullWallMs = 0;
    qint64 m_scrolledRssKb = -1;
    qint64 m_scrolledAnonKb = -1;
    TextureKb m_scrolledTextures;
};

int runApp(int argc, char *argv[]) {
    QElapsedTimer mainTimer;
    mainTimer.start();
    AppStartup::prepareProcess();
    QGuiApplication app(argc, argv);
    AppStartup::prepareApplication(app);
    ApiConstantsTesting::setBaseUrl(qEnvironmentVariable(kChildBaseUrl));
    QQmlEngine engine;
    AppStartup::prepareEngine(engine);
    QQuickWindow *window = AppStartup::loadRoot(engine);
    if (!window)
        return 2;
    AppStartup::showWindow(window);
    ChildProbe probe(window, mainTimer, homeDrawn);
    const int code = QGuiApplication::exec();
    delete window;
    return code;
}

// The floor: what any Qt Quick window costs here, with the same graphics back end.
int runFloor(int argc, char *argv[]) {
    QElapsedTimer mainTimer;
    mainTimer.start();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
Window {
    width: 1280
    height: 800
    color: "black"
    ListView {
        anchors.fill: parent
        model: 100
        delegate: Rectangle {
            width: ListView.view.width
            height: 48
            color: index % 2 ? "#202020" : "#303030"
        }
    }
}
)",
                      QUrl(u"floor.qml"_s));
    auto *window = qobject_cast<QQuickWindow *>(component.create());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    window->show();
    ChildProbe probe(window, mainTimer, [](QQuickWindow *) { return true; });
    const int code = QGuiApplication::exec();
    delete window;
    return code;
}

struct Sample {
    double shownMs = 0;
    double drawnMs = 0;
    double idleCpuMs = 0;
    double idleFrames = 0;
    double cpuPerFrameMs = 0;
    double rssMb = 0;
    double anonMb = 0;
    double picturesMb = 0;
    double texturesMb = 0;
    double hiddenTexturesMb = 0;
    double scrolledRssMb = 0;
    double scrolledAnonMb = 0;
    double scrolledTexturesMb = 0;
    double frameCpuMs = 0;
    double frameWallMs = 0;
};

// The child's key=value fields: where each goes in a Sample, and what it is divided by
// (kB to MB).
struct OutputField {
    const char *key;
    double Sample::*figure;
    double divisor;
};
const OutputField kOutputFields[] = {
    {"shown_ms", &Sample::shownMs, 1},
    {"drawn_ms", &Sample::drawnMs, 1},
    {"idle_cpu_ms", &Sample::idleCpuMs, 1},
    {"idle_frames", &Sample::idleFrames, 1},
    {"rss_kb", &Sample::rssMb, 1024},
    {"anon_kb", &Sample::anonMb, 1024},
    {"pictures_kb", &Sample::picturesMb, 1024},
    {"textures_kb", &Sample::texturesMb, 1024},
    {"hidden_textures_kb", &Sample::hiddenTexturesMb, 1024},
    {"scrolled_rss_kb", &Sample::scrolledRssMb, 1024},
    {"scrolled_anon_kb", &Sample::scrolledAnonMb, 1024},
    {"scrolled_textures_kb", &Sample::scrolledTexturesMb, 1024},
    {"frame_cpu_ms", &Sample::frameCpuMs, 1},
    {"frame_wall_ms", &Sample::frameWallMs, 1},
};

std::optional<Sample> runOnce(const QString &mode, const QString &baseUrl, const QString &cacheHome,
                              int idleMs) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildBaseUrl), baseUrl);
    env.insert(QString::fromLatin1(kChildIdleMs), QString::number(idleMs));
    env.insert(u"XDG_CACHE_HOME"_s, cacheHome);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {u"--child"_s, mode});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return std::nullopt;
    const QByteArray out = child.readAllStandardOutput().trimmed();
    Sample sample;
    for (const QByteArray &field : out.split(' ')) {
        const qsizetype equals = field.indexOf('=');
        const QByteArray key = field.left(equals);
        for (const OutputField &known : kOutputFields) {
            if (key == known.key)
                sample.*known.figure = field.mid(equals + 1).toDouble() / known.divisor;
        }
    }
    if (sample.drawnMs <= 0)
        return std::nullopt;
    if (sample.idleFrames > 0)
        sample.cpuPerFrameMs = sample.idleCpuMs / sample.idleFrames;
    return sample;
}

double median(const QList<Sample> &samples, double Sample::*field) {
    QList<double> values;
    for (const Sample &sample : samples)
        values.append(sample.*field);
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

struct Case {
    const char *name;
    QList<Sample> samples;
};

void report(const Case &floor, const QList<Case> &cases, int idleMs) {
    const auto row = [&](const char *figure, double Sample::*field, const char *unit,
                         const char *target) {
        const double base = median(floor.samples, field);
        std::printf("%-34s %9.1f %s", figure, base, unit);
        for (const Case &each : cases) {
            const double value = median(each.samples, field);
            std::printf("  %5s %9.1f %s (%5.2fx)", each.name, value, unit,
                        base > 0 ? value / base : 0.0);
        }
        std::printf("   target %s\n", target);
    };
    std::printf("\nMedians of %lld runs; idle = %d ms after the screen is drawn and settled.\n",
                static_cast<long long>(floor.samples.size()), idleMs);
    std::printf("%-34s %12s\n", "", "Qt Quick floor");
    row("start -> window's first frame", &Sample::shownMs, "ms", "<= 1.2x the floor");
    row("start -> drawn with posters", &Sample::drawnMs, "ms", "<= 800 ms");
    row("CPU while idle", &Sample::idleCpuMs, "ms", "<= 500 ms per 15 s");
    row("frames while idle", &Sample::idleFrames, "  ", "0 while nothing moves");
    row("  CPU per frame drawn", &Sample::cpuPerFrameMs, "ms", "");
    row("resident memory at idle", &Sample::rssMb, "MB", "<= 180 MB");
    row("  of it anonymous", &Sample::anonMb, "MB", "");
    row("  decoded pictures the page holds", &Sample::picturesMb, "MB", "");
    row("  picture textures the page holds", &Sample::texturesMb, "MB", "");
    row("    of them out of view", &Sample::hiddenTexturesMb, "MB", "");
    row("resident memory, scrolled and back", &Sample::scrolledRssMb, "MB", "");
    row("  of it anonymous", &Sample::scrolledAnonMb, "MB", "");
    row("  picture textures the page holds", &Sample::scrolledTexturesMb, "MB", "");
    row("one whole frame, CPU", &Sample::frameCpuMs, "ms", "");
    row("one whole frame, wall time", &Sample::frameWallMs, "ms", "");
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        return qstrcmp(argv[2], "floor") == 0 ? runFloor(argc, argv) : runApp(argc, argv);
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    const int idleMs = (argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 15) * 1000;
    qputenv("ZENTU_DEVSERVER_BINARY", ZENTU_DEVSERVER_PATH);
    test::DevServerProcess server;
    if (!server.start()) {
        std::fprintf(stderr, "zentu-devserver: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    // The service draws artwork on first request; one untimed run warms it, so both cases
    // measure the client, not the service. A second one fills the warm image cache.
    QTemporaryDir warmup;
    runOnce(u"app"_s, server.baseUrl(), warmup.path(), 1000);
    QTemporaryDir warmCache;
    runOnce(u"app"_s, server.baseUrl(), warmCache.path(), 1000);

    Case floor{"floor", {}};
    Case cold{"cold", {}};
    Case warm{"warm", {}};
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir floorCache;
        if (const auto sample = runOnce(u"floor"_s, server.baseUrl(), floorCache.path(), idleMs))
            floor.samples.append(*sample);
        QTemporaryDir coldCache;
        if (const auto sample = runOnce(u"app"_s, server.baseUrl(), coldCache.path(), idleMs))
            cold.samples.append(*sample);
        if (const auto sample = runOnce(u"app"_s, server.baseUrl(), warmCache.path(), idleMs))
            warm.samples.append(*sample);
        std::fprintf(stderr, "run %d of %d done\n", i + 1, runs);
    }
    if (floor.samples.isEmpty() || cold.samples.isEmpty() || warm.samples.isEmpty()) {
        std::fprintf(stderr, "a case has no samples\n");
        return 1;
    }
    report(floor, {cold, warm}, idleMs);
    return 0;
}
