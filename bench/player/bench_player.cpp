// The player against the mpv command-line player, on a 720p clip of zentu-devserver over
// loopback, both drawing with OpenGL on the same display:
//   1. time from "Reproducir" (the player page pushed over the loaded home screen, as the
//      title page does) to the first video frame on screen, against the time from starting
//      `mpv --gpu-sw=yes <the same address>` to its first frame shown;
//   2. CPU time of the process plus the X server over the 20 s of playback that follow the
//      first frame, against mpv's.
// Each sample is a fresh process. Sound goes to libmpv's null output in both, so the
// numbers do not depend on the machine's audio.
//   bench_player [runs, default 3]
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiServiceTesting.h"
#include "AppStartup.h"
#include "DevServerProcess.h"
#include "HomeScreen.h"
#include "MemoryTokenStore.h"
#include "MpvPlayerTesting.h"
#include "MpvVideoItem.h"
#include "NetworkImagesSettled.h"
#include "PageNavigator.h"
#include "PlayerScreen.h"

#include "ZentuQmlModule.h"
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

// Registers the statically linked QML module with the program, so it belongs at file scope and
// outside any namespace.
ZENTU_IMPORT_QML_MODULE

using namespace zentu;
using namespace Qt::StringLiterals;

namespace {

// Both players are measured over this same window, which makes their CPU figures comparable. The
// report divides it by 1000 in integers, so keep it a whole number of seconds.
constexpr int kCpuWindowMs = 20000;
// Text that sampleMpv searches for in mpv's verbose log. If mpv words the line differently, the
// search runs out and the sample counts as failed.
const char *const kFirstFrameLine = "first video frame after restart shown";

// User plus system CPU time of a process, in milliseconds (-1 when it cannot be read).
double cpuMs(qint64 pid) {
    // A pid of 0 stands for the calling process, which is how the app's child reads its own time.
    QFile stat(pid == 0 ? u"/proc/self/stat"_s : u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name (which may hold spaces) start at ") ".
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // Index 0 after the cut is the process state, the third field of the stat line, so 11 and 12
    // are utime and stime. At 100 ticks per second, 250 + 50 ticks give 3000 ms.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 / ticks;
}

// The X server drawing on $DISPLAY.
qint64 xServerPid() {
    const QString display = qEnvironmentVariable("DISPLAY");
    const QDir proc(u"/proc"_s);
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile cmdline(proc.filePath(entry + u"/cmdline"_s));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // The kernel separates the arguments with NUL bytes, so the first element is the program's
        // path; matching its end accepts any directory.
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        if (arguments.isEmpty() ||
            (!arguments.first().endsWith("Xvfb") && !arguments.first().endsWith("Xorg")))
            continue;
        // The display has to equal a whole argument: with DISPLAY=:99, a server started as "Xvfb
        // :99 -screen 0 ..." matches.
        if (arguments.contains(display.toUtf8()))
            return pid;
    }
    // 0 means no server was found, and main refuses to run on it, since cpuMs would take 0 for the
    // calling process.
    return 0;
}

// --- The app, in a child process ---

int runApp(int argc, char *argv[]) {
    AppStartup::prepareProcess();
    QGuiApplication app(argc, argv);
    AppStartup::prepareApplication(app);
    // Address, token and clip come through the environment that sampleApp fills in. The address
    // and the token store are in place before the QML root is loaded, so screens created by it
    // already see them.
    ApiConstantsTesting::setBaseUrl(qEnvironmentVariable("ZENTU_BENCH_BASE_URL"));
    auto store = std::make_unique<MemoryTokenStore>();
    store->set(qEnvironmentVariable("ZENTU_BENCH_TOKEN"));
    ApiServiceTesting::setTokenStore(std::move(store));
    MpvPlayerTesting::setExtraOptions({{"ao", "null"}});
    const QString raw = qEnvironmentVariable("ZENTU_BENCH_RAW");
    const qint64 xPid = xServerPid();

    QQmlEngine engine;
    AppStartup::prepareEngine(engine);
    QQuickWindow *window = AppStartup::loadRoot(engine);
    if (!window)
        return 2;
    AppStartup::showWindow(window);

    QElapsedTimer clock;
    // Moves forward only, from Home to Opening to FirstFrame, inside the frameSwapped handler.
    // Each step changes the phase at once, so later swaps cannot start its work again.
    enum class Phase { Home, Opening, FirstFrame, Playing } phase = Phase::Home;
    double firstFrameMs = 0;
    double appCpuStart = 0;
    double xCpuStart = 0;
    // The QML scene owns the item. Should it be destroyed, this reads as null and the next swap in
    // the Opening phase searches again.
    QPointer<MpvVideoItem> video;

    // Walks the item tree with an explicit stack and yields null as long as the player page has
    // not created its video item.
    const auto findVideo = [window]() -> MpvVideoItem * {
        QList<QQuickItem *> stack{window->contentItem()};
        while (!stack.isEmpty()) {
            QQuickItem *item = stack.takeLast();
            if (auto *found = qobject_cast<MpvVideoItem *>(item))
                return found;
            stack += item->childItems();
        }
        return nullptr;
    };
    // The home screen counts as ready when its view exists, its data has loaded and its network
    // images have settled; otherwise their work would run into the measured opening.
    const auto homeReady = [window] {
        QList<QQuickItem *> stack{window->contentItem()};
        while (!stack.isEmpty()) {
            QQuickItem *item = stack.takeLast();
            if (item->objectName() == u"homeScreenView"_s) {
                auto *screen = item->property("screen").value<HomeScreen *>();
                return screen && !screen->isLoading() && test::networkImagesSettled(window);
            }
            stack += item->childItems();
        }
        return false;
    };

    // The window is also the context object: under a threaded render loop the signal comes from
    // the render thread, and the connection then queues the handler to the GUI thread, where the
    // item tree may be walked.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        switch (phase) {
        case Phase::Home:
            if (!homeReady())
                return;
            // "Reproducir": the title page checks the token and pushes the player.
            phase = Phase::Opening;
            // The clock starts inside the timer, right before the page is opened, so the 300 ms
            // pause is not part of the result.
            QTimer::singleShot(300, window, [&] {
                clock.start();
                PageNavigator::instance()->open(
                    PlayerScreen::kPlayerPage,
                    {{u"title"_s, u"Bench"_s}, {u"streamUrl"_s, raw}, {u"mediaId"_s, u"bench"_s}});
            });
            return;
        case Phase::Opening:
            if (!video)
                video = findVideo();
            if (!video || !video->hasFrame())
                return;
            // This swap put the first frame on screen.
            firstFrameMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            phase = Phase::FirstFrame;
            // Both baselines are taken after the first frame, which keeps start-up and page
            // loading out of the CPU figures.
            appCpuStart = cpuMs(0);
            xCpuStart = cpuMs(xPid);
            // Prints the one line that sampleApp parses; the field names and the single spaces
            // between them must match on both sides.
            QTimer::singleShot(kCpuWindowMs, window, [&] {
                std::printf("first_frame_ms=%.1f app_cpu_ms=%.1f x_cpu_ms=%.1f\n", firstFrameMs,
                            cpuMs(0) - appCpuStart, cpuMs(xPid) - xCpuStart);
                // Standard output is a pipe here and therefore block-buffered; the flush hands the
                // line over before shutdown begins.
                std::fflush(stdout);
                QGuiApplication::quit();
            });
            return;
        case Phase::FirstFrame:
        case Phase::Playing:
            return;
        }
    });
    // Frames stop while nothing moves; keep asking for one while the home page settles.
    QTimer poke;
    // Asks for a frame about 60 times a second, but only until the first video frame. Afterwards
    // the requests stop, so they add no repaints to the CPU window.
    QObject::connect(&poke, &QTimer::timeout, window, [&] {
        if (phase == Phase::Home || phase == Phase::Opening)
            window->update();
    });
    poke.start(16);
    // Watchdog for a page or video that never becomes ready. It fires before the 150 s that
    // sampleApp waits, and the non-zero exit code discards the sample.
    QTimer::singleShot(120000, &app, [] { std::exit(3); });
    const int code = QGuiApplication::exec();
    // The window has to go while the engine still exists; the engine is a local and is destroyed
    // on return.
    delete window;
    return code;
}

// --- Samples ---

struct Sample {
    // Stays 0 until a first frame is seen, and both samplers treat a value of 0 or less as a
    // failed run.
    double firstFrameMs = 0;
    double cpuMs = 0;
    double xCpuMs = 0;
};

// Runs this same program again with --app and reads its result line. A timeout, a non-zero exit
// code or a missing first-frame time gives no sample.
std::optional<Sample> sampleApp(const QString &baseUrl, const QString &token, const QString &raw) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ZENTU_BENCH_BASE_URL"_s, baseUrl);
    env.insert(u"ZENTU_BENCH_TOKEN"_s, token);
    env.insert(u"ZENTU_BENCH_RAW"_s, raw);
    child.setProcessEnvironment(env);
    // Warnings of the child go straight to the terminal, while its standard output stays separate
    // for the result line.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {u"--app"_s});
    if (!child.waitForFinished(150000) || child.exitCode() != 0)
        return std::nullopt;
    Sample sample;
    // The numbers passed to mid are the lengths of the prefixes: "first_frame_ms=" has 15
    // characters, so "first_frame_ms=412.3" yields 412.3. Unknown fields are ignored.
    for (const QByteArray &field : child.readAllStandardOutput().trimmed().split(' ')) {
        if (field.startsWith("first_frame_ms="))
            sample.firstFrameMs = field.mid(15).toDouble();
        else if (field.startsWith("app_cpu_ms="))
            sample.cpuMs = field.mid(11).toDouble();
        else if (field.startsWith("x_cpu_ms="))
            sample.xCpuMs = field.mid(9).toDouble();
    }
    if (sample.firstFrameMs <= 0)
        return std::nullopt;
    return sample;
}

std::optional<Sample> sampleMpv(const QString &address, qint64 xPid) {
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    // Started before the process is, so launching mpv counts towards its first frame.
    clock.start();
    // --no-config keeps the user's settings out of the comparison, cplayer=v makes mpv log the
    // line searched for below, and "--" ends the options so that the address is taken as a file.
    mpv.start(u"mpv"_s,
              {u"--no-config"_s, u"--gpu-sw=yes"_s, u"--ao=null"_s, u"--hwdec=auto-safe"_s,
               u"--geometry=1280x720"_s, u"--user-agent=ZENTU-Web-Stream"_s,
               u"--msg-level=all=warn,cplayer=v"_s, u"--"_s, address});
    if (!mpv.waitForStarted(10000))
        return std::nullopt;
    Sample sample;
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (sample.firstFrameMs <= 0 && waited.elapsed() < 60000 &&
           mpv.state() == QProcess::Running) {
        // Returns as soon as output arrives, so 100 ms is only the longest wait between checks and
        // not the resolution of the timing.
        if (mpv.waitForReadyRead(100))
            output += mpv.readAll();
        // Searches everything read so far, because the line may arrive split over two reads.
        if (output.contains(kFirstFrameLine))
            sample.firstFrameMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    if (sample.firstFrameMs <= 0) {
        mpv.kill();
        mpv.waitForFinished();
        return std::nullopt;
    }
    const double cpuStart = cpuMs(mpv.processId());
    const double xStart = cpuMs(xPid);
    // Waiting in an event loop lets QProcess go on emptying mpv's pipe; in a plain sleep the pipe
    // could fill up and block mpv.
    QEventLoop loop;
    QTimer::singleShot(kCpuWindowMs, &loop, &QEventLoop::quit);
    // Throws the output away as it comes, so it does not pile up in memory during the window.
    QObject::connect(&mpv, &QProcess::readyRead, &mpv, [&mpv] { mpv.readAll(); });
    loop.exec();
    // Has to be read before mpv is stopped, because its /proc entry disappears with the process.
    sample.cpuMs = cpuMs(mpv.processId()) - cpuStart;
    sample.xCpuMs = cpuMs(xPid) - xStart;
    mpv.terminate();
    if (!mpv.waitForFinished(5000)) {
        mpv.kill();
        mpv.waitForFinished();
    }
    return sample;
}

// Sorts its own copy, so the caller's list keeps its order. An even count takes the upper of the
// two middle values: 10 and 20 give 20. An empty list gives 0.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// A movie part that is a 720p clip, as its raw address and its playable address.
std::optional<std::pair<QString, QString>> find720pPart() {
    // Goes through ApiService, so main must set the base URL and the token store first. waitFor
    // blocks here until the coroutine has finished.
    const QList<MediaItem> movies =
        QCoro::waitFor(ApiService::instance()->getContents(u"movie"_s, 30, false));
    for (const MediaItem &movie : movies) {
        for (const QString &raw : movie.partesOrEmpty()) {
            const StreamResolution resolution =
                QCoro::waitFor(ApiService::instance()->resolveStream(raw));
            // The resolution is recognised by this mark in the resolved address. The raw address
            // goes to the app and the resolved one to mpv.
            if (resolution.streamUrl && resolution.streamUrl->contains(u"token=c1-720."_s))
                return std::make_pair(raw, *resolution.streamUrl);
        }
    }
    return std::nullopt;
}

// Makes the service encode the clip now, so no sample waits for ffmpeg.
bool warmUp(const QString &address) {
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(address)};
    // Ten minutes without any data moving, which leaves room for an encode that sends nothing
    // until it is under way.
    request.setTransferTimeout(600000);
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // A reply without a body counts as a failure too, even when the request itself reported no
    // error.
    const bool ok = reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > 0;
    reply->deleteLater();
    return ok;
}

} // namespace

int main(int argc, char *argv[]) {
    // Decided before any application object is made: the child needs a QGuiApplication, and a
    // process may hold only one.
    if (argc > 1 && qstrcmp(argv[1], "--app") == 0)
        return runApp(argc, argv);

    QCoreApplication app(argc, argv);
    // No argument gives 3 runs and "5" gives 5; "0" or text that is not a number ends up as 1.
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
    const qint64 xPid = xServerPid();
    if (xPid == 0) {
        std::fprintf(stderr, "No X server for $DISPLAY (run under scripts/with-test-session.sh)\n");
        return 1;
    }
    // Set before the server object is created and started.
    qputenv("ZENTU_DEVSERVER_BINARY", ZENTU_DEVSERVER_PATH);
    test::DevServerProcess server;
    test::DevServerProcess::Options options;
    // The full-size clips, kept between runs: encoding them takes a while.
    options.mediaProfile = u"full"_s;
    options.dataDir = QStringLiteral(ZENTU_BENCH_DATA_DIR) + u"/devserver"_s;
    QDir().mkpath(options.dataDir);
    if (!server.start(options)) {
        std::fprintf(stderr, "zentu-devserver: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    // This configures the parent's own ApiService for find720pPart; the children receive their
    // settings from sampleApp.
    ApiConstantsTesting::setBaseUrl(server.baseUrl());
    ApiServiceTesting::setTokenStore(std::make_unique<MemoryTokenStore>());
    const auto part = find720pPart();
    if (!part) {
        std::fprintf(stderr, "No 720p movie part in the catalogue\n");
        return 1;
    }
    // Prints the address only up to the "?", leaving the query with its token out.
    std::printf("Clip: %s\n", qPrintable(part->second.section(u'?', 0, 0)));
    std::fflush(stdout);
    if (!warmUp(part->second)) {
        std::fprintf(stderr, "The service could not serve %s\n", qPrintable(part->second));
        return 1;
    }

    QList<double> appFirst, mpvFirst, appCpu, mpvCpu, appX, mpvX;
    // App and mpv take turns within a round, so a slow change in machine load touches both. A
    // failed sample is reported and left out of the medians, and the rounds go on.
    for (int i = 0; i < runs; ++i) {
        if (const auto sample = sampleApp(server.baseUrl(), server.demoToken(), part->first)) {
            appFirst.append(sample->firstFrameMs);
            appCpu.append(sample->cpuMs);
            appX.append(sample->xCpuMs);
        } else {
            std::fprintf(stderr, "app run %d failed\n", i + 1);
        }
        if (const auto sample = sampleMpv(part->second, xPid)) {
            mpvFirst.append(sample->firstFrameMs);
            mpvCpu.append(sample->cpuMs);
            mpvX.append(sample->xCpuMs);
        } else {
            std::fprintf(stderr, "mpv run %d failed\n", i + 1);
        }
    }
    // Each side needs at least one sample. Kept samples have a first frame above 0, so the first
    // ratio below never divides by zero.
    if (appFirst.isEmpty() || mpvFirst.isEmpty())
        return 1;

    const double appFrame = median(appFirst);
    const double mpvFrame = median(mpvFirst);
    // A sum of two medians, whose values may come from different runs.
    const double appTotal = median(appCpu) + median(appX);
    const double mpvTotal = median(mpvCpu) + median(mpvX);
    std::printf("720p clip over loopback, %lld app runs, %lld mpv runs (medians)\n",
                static_cast<long long>(appFirst.size()), static_cast<long long>(mpvFirst.size()));
    std::printf("First frame:  app %.0f ms (from \"Reproducir\")   mpv %.0f ms (from launch)\n",
                appFrame, mpvFrame);
    std::printf("CPU, %d s:    app %.0f ms + X %.0f ms = %.0f ms   mpv %.0f ms + X %.0f ms = %.0f "
                "ms\n",
                kCpuWindowMs / 1000, median(appCpu), median(appX), appTotal, median(mpvCpu),
                median(mpvX), mpvTotal);
    // Below 1 the app is quicker than mpv.
    std::printf("Ratio first frame (app / mpv): %.2f\n", appFrame / mpvFrame);
    std::printf("Ratio CPU with X (app / mpv):  %.2f\n", appTotal / mpvTotal);
    return 0;
}
