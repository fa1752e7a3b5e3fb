// The QR code drawn by the app: the modules encode exactly the text given, read back from
// the window's pixels, and every pixel is pure ink or pure paper at any size (no blurred,
// resampled edges). Drawn by OpenGL under the X display, as the app draws it.
#include "AppStartup.h"
#include "QrCodeItem.h"
#include "QrCodeMatrix.h"
#include "QrModules.h"

#include "ZentuQmlModule.h"
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

ZENTU_IMPORT_QML_MODULE

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

// All tests share one window and one code item, and each sets the text it needs. Size and text
// stay as the last test or row left them.
class TestQrCodeItem : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    // Declared after the engine so that it is destroyed first, as QML objects must not outlive
    // their engine. cleanupTestCase() keeps the same order.
    std::unique_ptr<QQuickWindow> m_window;
    // Not owned: the item belongs to the window's tree and dies with it.
    QrCodeItem *m_code = nullptr;

private slots:
    // The item is placed at 10.5 and 7.25 on purpose for the hard-edge check: its corner does not
    // fall on a whole pixel at a ratio of 1. The wait for exposure comes before any test, since
    // the tests read rendered pixels.
    void initTestCase() {
        m_engine = std::make_unique<QQmlEngine>();
        AppStartup::prepareEngine(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData(
            "import QtQuick\nimport Zentu\n"
            "Window { width: 640; height: 640; color: \"white\"; visible: true\n"
            "  QrCodeItem { objectName: \"code\"; x: 10.5; y: 7.25; color: \"black\" } }",
            QUrl());
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_code = m_window->findChild<QrCodeItem *>(u"code"_s);
        QVERIFY(m_code);
    }

    void cleanupTestCase() {
        m_window.reset();
        m_engine.reset();
    }

    void encodesTheTextAtAnySize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("side");
        const QString link = u"http://127.0.0.1:8787/qr/3f2a9c7e-51b0-4d8e-a1c2-6e9f0b7d4a11"_s;
        QTest::newRow("sign-in link at 192") << link << 192.0;
        QTest::newRow("sign-in link at a fractional size") << link << 233.7;
        QTest::newRow("sign-in link large") << link << 600.0;
        QTest::newRow("bot link small") << u"https://t.me/ZentuBot"_s << 100.0;
        // The accented letter takes two bytes in UTF-8, so byte count and character count differ
        // here, and the expected code is built from the bytes.
        QTest::newRow("accents") << u"https://zentu.example/activar?nombre=Lucía"_s << 300.0;
    }

    void encodesTheTextAtAnySize() {
        QFETCH(QString, text);
        QFETCH(qreal, side);
        m_code->setSize(QSizeF(side, side));
        m_code->setText(text);
        QVERIFY(m_code->isValid());
        const auto expected = QrModules::reference(text.toUtf8());
        QVERIFY(expected);
        // Compared before any pixel is read, because the grid laid over the picture below uses the
        // expected size.
        QCOMPARE(m_code->moduleCount(), expected->size);

        // Lets the event loop handle the changed size and text before the window is grabbed.
        QTest::qWait(50);
        const QImage image = m_window->grabWindow();
        const qreal dpr = image.devicePixelRatio();
        // Item geometry is in logical units while the grabbed image is in device pixels. At a
        // ratio of 2, a side of 192 at 10.5, 7.25 becomes 384 at 21, 14.5.
        const QRectF area(m_code->mapRectToScene(QRectF(0, 0, side, side)).topLeft() * dpr,
                          QSizeF(side, side) * dpr);
        QCOMPARE(QrModules::read(image, area, expected->size), *expected);

        // Hard edges: nothing but ink and paper inside the code.
        const QRect inside = area.toAlignedRect().adjusted(1, 1, -1, -1);
        // The rectangle above is widened to whole pixels and then drawn in by one, which leaves
        // out border pixels the code may cover only partly. At ratio 1, a side of 192 from 10.5
        // ends at 202.5, so columns 11 to 201 are checked.
        int blended = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 255))
                    ++blended;
            }
        QCOMPARE(blended, 0);
    }

    void nothingIsDrawnForWhatCannotBeEncoded() {
        m_code->setText(QString());
        QVERIFY(!m_code->isValid());
        QCOMPARE(m_code->moduleCount(), 0);
        // More than the largest code holds.
        m_code->setText(QString(3000, u'x'));
        // Each x is one byte, and 3000 bytes exceed the 2953 a QR code can carry. The item has to
        // turn invalid, and the encoder on its own has to return nothing.
        QVERIFY(!m_code->isValid());
        QVERIFY(!QrCodeMatrix::encode(QString(3000, u'x')));
        QTest::qWait(50);
        const QImage image = m_window->grabWindow();
        QCOMPARE(image.pixel(image.width() / 2, image.height() / 2), qRgb(255, 255, 255));
    }
};

// Written out instead of QTEST_MAIN, which would create the application itself and leave no place
// for prepareProcess() ahead of it. The result of qExec() becomes the exit code, so failures reach
// the caller.
int main(int argc, char *argv[]) {
    zentu::AppStartup::prepareProcess();
    QGuiApplication app(argc, argv);
    zentu::AppStartup::prepareApplication(app);
    TestQrCodeItem test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_QrCodeItem.moc"
