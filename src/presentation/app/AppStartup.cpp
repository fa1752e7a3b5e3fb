#include "AppStartup.h"

#include "LogCategories.h"

#include "HomeScreen.h"
#include "InlineImageProvider.h"
#include "MediaEngine.h"
#include "PipWindowHost.h"
#include "ProcessMemory.h"
#include "SvgIconProvider.h"
#include "WindowHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtDebug>

namespace zentu {

void AppStartup::prepareProcess() {
    ProcessMemory::returnLargeBlocksWhenFreed();
    // Small pictures (icons, avatars) share a texture atlas that Qt sizes to the next powers
    // of two above the window (2048 x 1024 for 1280 x 720, 8 MB) and allocates whole. Ours
    // fit a 512 x 512 one many times over; anything larger gets a texture of its own.
    // A value set in the environment wins.
    for (const char *name : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(name)) {
            qputenv(name, "512");
        }
    }
    // libmpv's render API draws with OpenGL; other scene graph back ends would leave the
    // video view empty.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // The same controls on every platform.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

void AppStartup::prepareApplication(QGuiApplication &app) {
    Q_UNUSED(app)
    QGuiApplication::setApplicationName(QStringLiteral("ZENTU"));
    QGuiApplication::setOrganizationName(QStringLiteral("ZENTU"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ZENTU"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Zentu/assets/images/icon.svg")));
    // The media engine: LC_NUMERIC back to "C", which libmpv needs and Qt has just changed
    // (libmpv itself loads when the first player opens).
    MediaEngine::initialize();
    // The app's one locale: numbers and dates Qt formats read the same on every machine
    // (the texts themselves are Spanish).
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    registerPlatformPlugins();
    loadFonts();
}

void AppStartup::registerPlatformPlugins() {
    // Facilities that come as plug-ins: when one is missing the app goes on without it
    // (posters in that format stay on their placeholder).
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char *format : {"webp", "svg", "jpeg", "png"}) {
        if (!formats.contains(format)) {
            qCWarning(lcApp).noquote() << QStringLiteral("Image format plug-in not available: %1")
                                              .arg(QString::fromLatin1(format));
        }
    }
}

void AppStartup::loadFonts() {
    const QDir fonts(QStringLiteral(":/qt/qml/Zentu/assets/fonts"));
    for (const QString &file : fonts.entryList({QStringLiteral("*.otf")}, QDir::Files)) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0) {
            qCWarning(lcApp).noquote() << QStringLiteral("Could not load font %1").arg(file);
        }
    }
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
}

void AppStartup::prepareEngine(QQmlEngine &engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine owns its providers.
    if (!engine.imageProvider(QString::fromLatin1(SvgIconProvider::kProviderId))) {
        engine.addImageProvider(QString::fromLatin1(SvgIconProvider::kProviderId),
                                new SvgIconProvider());
    }
    engine.addImageProvider(QString::fromLatin1(InlineImageProvider::kProviderId),
                            new InlineImageProvider());
}

QQuickWindow *AppStartup::loadRoot(QQmlEngine &engine) {
    // The home screen's rows are asked for first, and the requests handed to the network
    // thread, so that they travel while the scene below is made.
    HomeScreen::prefetchCatalogForStartup();
    QCoreApplication::processEvents();
    QQmlComponent component(
        &engine, QUrl(QStringLiteral("qrc:/qt/qml/Zentu/presentation/app/ZentuApp.qml")));
    QObject *root = component.create();
    if (!root) {
        qCWarning(lcApp).noquote() << component.errorString();
        return nullptr;
    }
    auto *window = qobject_cast<QQuickWindow *>(root);
    if (!window) {
        delete root;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    return window;
}

void AppStartup::showWindow(QQuickWindow *window) {
    WindowHost::applyStartupOptions(window);
    window->show();
    window->requestActivate();
    // This window answers the player's picture-in-picture requests.
    PipWindowHost::instance()->attach(window);
}

int AppStartup::run(int argc, char *argv[]) {
    prepareProcess();
    QGuiApplication app(argc, argv);
    prepareApplication(app);

    QQmlEngine engine;
    prepareEngine(engine);
    QObject::connect(&engine, &QQmlEngine::quit, &app, &QGuiApplication::quit);
    QQuickWindow *window = loadRoot(engine);
    if (!window) {
        return 1;
    }
    showWindow(window);
    const int code = QGuiApplication::exec();
    delete window;
    return code;
}

} // namespace zentu
