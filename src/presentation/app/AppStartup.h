#pragma once

class QGuiApplication;
class QQmlEngine;
class QQuickWindow;

namespace zentu {

// The program's start-up, step by step. main() only calls run(); the steps are separate
// so that tests can bring up the same window without the event loop.
class AppStartup {
public:
    static int run(int argc, char *argv[]);

    // Before the application object: how the heap returns memory, graphics API for
    // libmpv's renderer, Controls style.
    static void prepareProcess();
    // After the application object: names, the media engine, bundled fonts, and the
    // check of the platform facilities the app relies on.
    static void prepareApplication(QGuiApplication &app);
    // Import path and anything else an engine needs to load the Zentu module.
    static void prepareEngine(QQmlEngine &engine);
    // Loads ZentuApp into the engine and returns its (still hidden) window, or nullptr.
    static QQuickWindow *loadRoot(QQmlEngine &engine);
    // Applies the window options, then shows and focuses the window.
    static void showWindow(QQuickWindow *window);

private:
    static void registerPlatformPlugins();
    static void loadFonts();
};

} // namespace zentu
