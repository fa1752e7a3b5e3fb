// Renders the app's pages to PNG files in <build>/screenshots at the window sizes we
// care about, to be looked at after every visual change.
#include "AppWindowFixture.h"
#include "GuiTestMain.h"
#include "TestPaths.h"
#include "WindowFrameController.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

using zentu::test::AppWindowFixture;

// Starts the app window once in initTestCase and uses that same window for each row of frame and
// widgets, so a test has to leave it in a state the next row can start from. Each test resizes the
// window to its row's size, sets up a look with the pointer, full screen or an overlay, and hands
// over to save, which waits, grabs the window and writes the PNG. Nothing is compared with a
// reference picture; the checks cover the window size, the grab, the file write and the loading of
// what is shown.
class TestScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindowFixture> m_app;
    QDir m_out;

    void resizeTo(const QSize &size) {
        QQuickWindow *window = m_app->window();
        // A maximized window has its size set by the window manager, so it goes back to normal
        // before a resize is asked for.
        if (window->windowStates() & Qt::WindowMaximized) {
            window->showNormal();
        }
        window->resize(size);
        // The window system may apply a resize later, so this polls until the new size is
        // reported.
        QTRY_COMPARE(window->size(), size);
    }

    void save(const QString &name) {
        QQuickWindow *window = m_app->window();
        // Let animations settle (hover fades are 140 ms, theme 200 ms).
        QTest::qWait(350);
        const QImage image = window->grabWindow();
        QVERIFY(!image.isNull());
        // The size is read from the window at this moment, not from the test row. It keeps the
        // rows apart: "frame" becomes frame-1280x720.png and frame-860x560.png.
        const QString file = m_out.filePath(
            QStringLiteral("%1-%2x%3.png").arg(name).arg(window->width()).arg(window->height()));
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // A small picture as a "data:" photo.
    static QString inlinePhoto() {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(QColor(0xFF, 0x9F, 0x0A));
        QPainter painter(&image);
        painter.setBrush(QColor(0x30, 0x2A, 0x70));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(16, 10, 32, 32));
        // Reaches from y 44 to 68 in a picture 64 high, so the last four rows are cut off at the
        // edge.
        painter.drawRect(QRect(8, 44, 48, 24));
        painter.end();
        QByteArray png;
        // Encodes into memory, so the picture reaches QML as a string without a file on disk.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    }

private slots:
    void initTestCase() {
        const QString base =
            zentu::test::binaryDir().isEmpty() ? QDir::currentPath() : zentu::test::binaryDir();
        m_out.setPath(base + QStringLiteral("/screenshots"));
        // A path of "." creates m_out itself along with missing parents, and succeeds when it
        // already exists. QImage::save does not create directories.
        QVERIFY(m_out.mkpath(QStringLiteral(".")));
        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
    }

    void cleanupTestCase() { m_app.reset(); }

    // Qt Test runs frame once per row added here; widgets_data calls this too, so a new size
    // reaches both tests.
    void frame_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("860x560") << QSize(860, 560);
    }

    void frame() {
        QFETCH(QSize, size);
        resizeTo(size);
        QQuickWindow *window = m_app->window();
        // Parks the pointer mid-window for the plain shot, since the row before leaves it over the
        // maximize button.
        QTest::mouseMove(window, QPoint(size.width() / 2, size.height() / 2));
        save(QStringLiteral("frame"));

        QTest::mouseMove(window,
                         AppWindowFixture::centerOf(m_app->item(QStringLiteral("closeButton"))));
        save(QStringLiteral("frame-close-hover"));
        QTest::mouseMove(window,
                         AppWindowFixture::centerOf(m_app->item(QStringLiteral("maximizeButton"))));
        save(QStringLiteral("frame-maximize-hover"));

        zentu::WindowFrameController::instance()->setFullScreen(true);
        save(QStringLiteral("frame-fullscreen"));
        // Leaves full screen again so that the next resizeTo can take effect.
        zentu::WindowFrameController::instance()->setFullScreen(false);
    }

    // Placeholders, logo and avatars, laid over the home page.
    void widgets_data() { frame_data(); }

    void widgets() {
        QFETCH(QSize, size);
        resizeTo(size);
        QQmlComponent component(
            &m_app->engine(),
            QUrl::fromLocalFile(zentu::test::sourceDir() +
                                QStringLiteral("/tests/screenshots/WidgetGallery.qml")));
        // This pointer owns the gallery. setParentItem below only places it in the page's visual
        // tree, so it leaves the page when the test function ends.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *gallery = qobject_cast<QQuickItem *>(object.get());
        gallery->setProperty("inlinePhoto", inlinePhoto());
        QQuickItem *page = m_app->item(QStringLiteral("pageLoader"));
        QVERIFY(page);
        // The size is copied once below and not bound, so the page must have followed the window's
        // resize first.
        QTRY_COMPARE(page->width(), qreal(size.width()));
        gallery->setParentItem(page);
        gallery->setSize(page->size());
        QTest::qWait(1000); // the shimmer's band part-way across
        save(QStringLiteral("widgets"));
    }
};

ZENTU_GUI_TEST_MAIN(TestScreenshots)
#include "tst_Screenshots.moc"
