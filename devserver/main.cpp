// zentu-devserver: the local development service the ZENTU app talks to by default.

#include "ArtworkRenderer.h"
#include "DevServer.h"
#include "DevServerLog.h"
#include "DevServerOptions.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

using namespace zentu::devserver;

int main(int argc, char *argv[]) {
    // Everything this process creates (database, tokens, media, artwork) is its owner's alone,
    // from the moment it exists.
    umask(077);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string message;
    const auto options = DevServerOptions::parse(args, message);
    if (!options) {
        const bool help = message.rfind("Usage:", 0) == 0;
        std::fputs(message.c_str(), help ? stdout : stderr);
        return help ? 0 : 2;
    }

    // Artwork is drawn with Qt's painter and fonts, which need an application object; the
    // service never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Diagnostics belong beside the request lines on the console, also when it is a file or
    // a pipe (Qt would send them to the system journal then).
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
    QGuiApplication app(argc, argv);
    ArtworkRenderer::loadFonts(ZENTU_DEVSERVER_FONT_DIR);

    // Signals are taken by sigwait below, not by whichever worker thread they would hit.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        DevServer server(*options);
        std::string error;
        if (!server.bind(error)) {
            qCCritical(lcDevServer).noquote() << QString::fromStdString(error);
            return 1;
        }
        std::printf("Catalogue: %zu titles, media profile %s, data in %s\n", server.catalogueSize(),
                    options->mediaProfile.c_str(), options->dataDir.c_str());
        std::printf("Demo token: %s\n", server.demoToken().c_str());
        std::printf("Guest token: %s\n", server.guestToken().c_str());
        std::printf("Listening on %s\n", server.listenUrl().c_str());
        std::fflush(stdout);

        std::thread serving([&server] { server.run(); });
        int received = 0;
        sigwait(&stopSignals, &received);
        std::printf("Stopping (signal %d)\n", received);
        std::fflush(stdout);
        server.stop();
        serving.join();
    } catch (const std::exception &error) {
        qCCritical(lcDevServer).noquote() << "Cannot run:" << error.what();
        return 1;
    }
    return 0;
}
