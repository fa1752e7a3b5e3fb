// Renders the app's pages to PNG files in <build>/screenshots at the window sizes we
// care about, to be looked at after every visual change.
#include "AppWindowFixture.h"
#include "GuiTestMain.h"
#include "TestPaths.h"
#include "WindowFrameController.h"

#include <QDir>
#include <QTest>

using zentu::test::AppWindowFixture;

class TestScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindowFixture> m_app;
    QDir m_out;

    void resizeTo(const QSize &size) {
        QQuickWindow *window = m_app->window();
        if (window->windowStates() & Qt::WindowMaximized) {
            window->showNormal();
        }
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
    }

    void save(const QString &name) {
        QQuickWindow *window = m_app->window();
        // Let animations settle (hover fades are 140 ms, theme 200 ms).
        QTest::qWait(350);
        const QImage image = window->grabWindow();
        QVERIFY(!image.isNull());
        const QString file = m_out.filePath(
            QStringLiteral("%1-%2x%3.png").arg(name).arg(window->width()).arg(window->height()));
        QVERIFY2(image.save(file), qPrintable(file));
    }

private slots:
    void initTestCase() {
        const QString base =
            zentu::test::binaryDir().isEmpty() ? QDir::currentPath() : zentu::test::binaryDir();
        m_out.setPath(base + QStringLiteral("/screenshots"));
        QVERIFY(m_out.mkpath(QStringLiteral(".")));
        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
    }

    void cleanupTestCase() { m_app.reset(); }

    void frame_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("860x560") << QSize(860, 560);
    }

    void frame() {
        QFETCH(QSize, size);
        resizeTo(size);
        QQuickWindow *window = m_app->window();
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
        zentu::WindowFrameController::instance()->setFullScreen(false);
    }
};

ZENTU_GUI_TEST_MAIN(TestScreenshots)
#include "tst_Screenshots.moc"
