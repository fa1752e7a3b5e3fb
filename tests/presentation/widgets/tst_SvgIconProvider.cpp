/*
 * Renders bundled SVG files through the image provider and judges the result by counting pixels of
 * one exact colour. SvgIcons builds an address from path, colour and stroke width, idOf() cuts it
 * down to the id, and the provider turns that id and a requested size into an image. Ids that do
 * not lead to a bundled asset must give a null image. Each test makes its own provider, so no
 * state passes between them.
 */
#include "SvgIconProvider.h"
#include "SvgIcons.h"

#include "ZentuQmlModule.h"
#include <QGuiApplication>
#include <QTest>

ZENTU_IMPORT_QML_MODULE

using zentu::SvgIconProvider;
using zentu::SvgIcons;

class TestSvgIconProvider : public QObject {
    Q_OBJECT

    static QString idOf(const QUrl &url) {
        // What the engine hands the provider: everything after "image://<provider>/".
        const QString text = url.toString();
        const QString prefix = QStringLiteral("image://zentusvg/");
        return text.startsWith(prefix) ? text.mid(prefix.size()) : QString();
    }

    static int countPixels(const QImage &image, QRgb rgb) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Only fully opaque pixels of the exact colour count. Soft edge pixels are left
                // out, which is why the tests compare against lower bounds or each other and not
                // against exact totals.
                if (c.alpha() == 255 && c.rgb() == rgb) {
                    ++count;
                }
            }
        }
        return count;
    }

private slots:
    void drawsIconInTheAskedColourAndSize() {
        SvgIconProvider provider;
        QSize size;
        const QImage image =
            provider.requestImage(idOf(SvgIcons::makeAssetUrl(QStringLiteral("assets/icons/x.svg"),
                                                              QColor(255, 0, 0), 2)),
                                  &size, QSize(48, 48));
        QCOMPARE(image.size(), QSize(48, 48));
        QCOMPARE(size, QSize(48, 48));
        QVERIFY(countPixels(image, qRgb(255, 0, 0)) > 40);
        // No opaque black may remain, which shows that the tint replaced the drawing's colour
        // instead of being laid beside it.
        QCOMPARE(countPixels(image, qRgb(0, 0, 0)), 0);
    }

    void thickerStrokeCoversMore() {
        SvgIconProvider provider;
        const auto draw = [&](qreal stroke) {
            return provider.requestImage(
                idOf(SvgIcons::makeAssetUrl(QStringLiteral("assets/icons/square.svg"), Qt::white,
                                            stroke)),
                nullptr, QSize(96, 96));
        };
        // Icon, colour and size are the same in both drawings, so only the stroke width can
        // account for the difference.
        QVERIFY(countPixels(draw(3), qRgb(255, 255, 255)) >
                countPixels(draw(1), qRgb(255, 255, 255)));
    }

    void refusesWhatIsNotABundledAsset_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("outside assets") << "presentation/app/ZentuApp.qml?color=ffffff";
        // Starts with the permitted folder but climbs out of it, so a check of the prefix alone
        // would let it through. The last row is the opposite case: a proper path with no file
        // behind it.
        QTest::newRow("parent dir") << "assets/../qmldir?color=ffffff";
        QTest::newRow("absolute") << "/etc/passwd";
        QTest::newRow("missing") << "assets/icons/no-such-icon.svg";
    }

    void refusesWhatIsNotABundledAsset() {
        QFETCH(QString, id);
        SvgIconProvider provider;
        QVERIFY(provider.requestImage(id, nullptr, QSize(24, 24)).isNull());
    }

    void productMarkTintsWhite() {
        SvgIconProvider provider;
        const QImage image = provider.requestImage(
            idOf(SvgIcons::makeAssetUrl(QStringLiteral("assets/images/icon.svg"), Qt::white, 0)),
            nullptr, QSize(36, 36));
        // The image has 36 * 36 = 1296 pixels, so a little under 8 percent of them must be solid
        // white.
        QVERIFY(countPixels(image, qRgb(255, 255, 255)) > 100);
    }
};

QTEST_MAIN(TestSvgIconProvider)
#include "tst_SvgIconProvider.moc"
