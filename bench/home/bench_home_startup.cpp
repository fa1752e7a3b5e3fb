// Time from process start to the home screen drawn with the posters of every card in
// view, against zentu-devserver on 127.0.0.1, with a cold and with a warm image cache; and
// the peak memory of the process at that moment.
//
// The program runs itself as a child for every sample, so each sample is a whole fresh
// process (fonts, QML, the first frames) with its own image cache directory:
//   bench_home_startup [runs per case, default 5]
#include "ApiConstantsTesting.h"
#include "AppStartup.h"
#include "DevServerProcess.h"
#include "HomeScreen.h"
#include "NetworkImagesSettled.h"

#include "ZentuQmlModule.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

ZENTU_IMPORT_QML_MODULE

using namespace zentu;
using namespace Qt::StringLiterals;

namespace {

const char *const kChildBaseUrl = "ZENTU_BENCH_BASE_URL";

// Milliseconds since the kernel started this process (Linux), else since main() began.
double sinceProcessStart(const QElapsedTimer &mainTimer) {
#ifdef Q_OS_UNIX
    QFile stat(u"/proc/self/stat"_s);
    QFile uptime(u"/proc/uptime"_s);
    if (stat.open(QIODevice::ReadOnly) && uptime.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // Fields after the command name (which may hold spaces) start at ") ".
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        const double ticks = sysconf(_SC_CLK_TCK);
        const double startedAt = fields.value(19).toDouble() / ticks;
        const double now = uptime.readAll().split(' ').value(0).toDouble();
        if (startedAt > 0 && now > startedAt)
            return (now - startedAt) * 1000.0;
    }
#endif
    return static_cast<double>(mainTimer.elapsed());
}

qint64 peakResidentKb() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// True once the rows are in and every network image inside the window has finished.
bool homeDrawn(QQuickWindow *window) {
    QList<QQuickItem *> stack{window->contentItem()};
    HomeScreen *screen = nullptr;
    while (!stack.isEmpty() && !screen) {
        QQuickItem *current = stack.takeLast();
        if (current->objectName() == u"homeScreenView"_s)
            screen = current->property("screen").value<HomeScreen *>();
        stack += current->childItems();
    }
    if (!screen || screen->isLoading() || screen->movies().isEmpty())
        return false;
    return test::networkImagesSettled(window);
}

int runChild(int argc, char *argv[]) {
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
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!homeDrawn(window))
            return;
        std::printf("drawn_ms=%.1f peak_kb=%lld\n", sinceProcessStart(mainTimer),
                    static_cast<long long>(peakResidentKb()));
        std::fflush(stdout);
        QTimer::singleShot(0, &app, &QGuiApplication::quit);
    });
    // Frames stop when nothing moves; keep asking for one while images arrive.
    QTimer poke;
    QObject::connect(&poke, &QTimer::timeout, window, &QQuickWindow::update);
    poke.start(16);
    QTimer::singleShot(60000, &app, [] { std::exit(3); });
    return app.exec();
}

struct Sample {
    double drawnMs = 0;
    qint64 peakKb = 0;
};

std::optional<Sample> runOnce(const QString &baseUrl, const QString &cacheHome) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildBaseUrl), baseUrl);
    env.insert(u"XDG_CACHE_HOME"_s, cacheHome);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {u"--child"_s});
    if (!child.waitForFinished(90000) || child.exitCode() != 0)
        return std::nullopt;
    const QByteArray out = child.readAllStandardOutput().trimmed();
    Sample sample;
    for (const QByteArray &field : out.split(' ')) {
        if (field.startsWith("drawn_ms="))
            sample.drawnMs = field.mid(9).toDouble();
        else if (field.startsWith("peak_kb="))
            sample.peakKb = field.mid(8).toLongLong();
    }
    if (sample.drawnMs <= 0)
        return std::nullopt;
    return sample;
}

void report(const char *name, QList<Sample> samples) {
    if (samples.isEmpty()) {
        std::printf("%-6s no samples\n", name);
        return;
    }
    std::sort(samples.begin(), samples.end(),
              [](const Sample &a, const Sample &b) { return a.drawnMs < b.drawnMs; });
    const Sample &median = samples.at(samples.size() / 2);
    qint64 peak = 0;
    for (const Sample &sample : samples)
        peak = std::max(peak, sample.peakKb);
    std::printf("%-6s runs %lld  median %.0f ms  min %.0f ms  max %.0f ms  peak RSS %.1f MiB\n",
                name, static_cast<long long>(samples.size()), median.drawnMs,
                samples.first().drawnMs, samples.last().drawnMs, peak / 1024.0);
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    qputenv("ZENTU_DEVSERVER_BINARY", ZENTU_DEVSERVER_PATH);
    test::DevServerProcess server;
    if (!server.start()) {
        std::fprintf(stderr, "zentu-devserver: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    // The service draws artwork on first request; one untimed run warms it, so both cases
    // measure the client, not the service.
    QTemporaryDir warmup;
    runOnce(server.baseUrl(), warmup.path());

    QList<Sample> cold;
    QList<Sample> warm;
    QTemporaryDir warmCache;
    runOnce(server.baseUrl(), warmCache.path());
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir coldCache;
        if (const auto sample = runOnce(server.baseUrl(), coldCache.path()))
            cold.append(*sample);
        if (const auto sample = runOnce(server.baseUrl(), warmCache.path()))
            warm.append(*sample);
    }
    std::printf("Process start to home screen drawn with posters (devserver on loopback)\n");
    report("cold", cold);
    report("warm", warm);
    return cold.isEmpty() || warm.isEmpty() ? 1 : 0;
}
