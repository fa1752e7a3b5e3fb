// Decoding at the size a view asks for: proportions, cropping by alignment, formats, and
// bytes that must not decode (garbage, or pictures whose size would exhaust memory).
#include "ImageDecodeWorker.h"
#include "ImageWorkerPool.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QImage>
#include <QTest>
#include <QThread>

#include <QtEndian>
#include <algorithm>
#include <limits>
#include <utility>

using zentu::ImageDecodeWorker;

namespace {
// Left half red, right half blue; top quarter green (to see vertical crops).
QByteArray picture(QSize size, const char *format) {
    // Later fills overwrite earlier ones: red everywhere, then blue from column width / 2, then
    // green. A 400 x 100 picture turns blue at column 200 and is green in rows 0 to 24.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = size.width() / 2; x < size.width(); ++x) {
            image.setPixelColor(x, y, Qt::blue);
        }
    }
    // Drawn last, so the band covers both halves. Samples that expect red or blue must therefore
    // lie below the first quarter.
    for (int y = 0; y < size.height() / 4; ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixelColor(x, y, Qt::green);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is lossy even at this quality, which is why the tests compare colours through near()
    // instead of exactly.
    image.save(&buffer, format, 95);
    return bytes;
}

// A valid PNG header that declares a picture of this size, with no pixels behind it.
QByteArray declaredPng(quint32 width, quint32 height) {
    QByteArray ihdr("IHDR");
    char dims[8];
    qToBigEndian(width, dims);
    qToBigEndian(height, dims + 4);
    ihdr.append(dims, 8);
    // The explicit length is required: the bytes contain zeros, and a plain C string would end at
    // the first one.
    ihdr.append("\x08\x06\x00\x00\x00", 5);
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    char length[4];
    // The length field counts the chunk's data only, 8 bytes of dimensions plus these 5, and
    // leaves out the four letters of the chunk type.
    qToBigEndian(quint32(13), length);
    bytes.append(length, 4);
    bytes.append(ihdr);
    bytes.append(QByteArray(4, '\0')); // CRC: readers check the size before it matters
    return bytes;
}

// The tolerance applies to each channel and excludes 40 itself. Pure red, green and blue differ
// from one another by 255 in two channels, so none can pass for another.
bool near(QColor actual, QColor expected) {
    return qAbs(actual.red() - expected.red()) < 40 &&
           qAbs(actual.green() - expected.green()) < 40 &&
           qAbs(actual.blue() - expected.blue()) < 40;
}
} // namespace

// Qt Test runs each _data function before the test of the same name, then runs that test once per
// row. Apart from the thread test, everything here calls the decoder synchronously.
class TestImageDecodeWorker : public QObject {
    Q_OBJECT

private slots:
    void decodesAtTheRequestedSize_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QSize>("decoded");
        QTest::addColumn<QColor>("leftColor");  // middle of the left edge
        QTest::addColumn<QColor>("rightColor"); // middle of the right edge

        // Kept as an int because a value streamed into a row must match the type of its column;
        // the test turns it back into Qt::Alignment.
        const int centre = Qt::AlignCenter;
        QTest::newRow("poster, same proportions")
            << QByteArray("JPEG") << QSize(720, 1080) << QSize(360, 540) << centre
            << QSize(360, 540) << QColor(Qt::red) << QColor(Qt::blue);
        // The height already fits, so 300 columns are cropped. Centred, columns 150 to 249 remain
        // and the colour change at 200 stays in the middle.
        QTest::newRow("wide picture in a poster box, centred")
            << QByteArray("PNG") << QSize(400, 100) << QSize(100, 100) << centre << QSize(100, 100)
            << QColor(Qt::red) << QColor(Qt::blue);
        // Columns 0 to 99 remain, all before the change at 200, so both edges are red.
        QTest::newRow("wide picture, aligned left")
            << QByteArray("PNG") << QSize(400, 100) << QSize(100, 100) << int(Qt::AlignLeft)
            << QSize(100, 100) << QColor(Qt::red) << QColor(Qt::red);
        QTest::newRow("wide picture, aligned right")
            << QByteArray("JPEG") << QSize(400, 100) << QSize(100, 100) << int(Qt::AlignRight)
            << QSize(100, 100) << QColor(Qt::blue) << QColor(Qt::blue);
        // A zero height is derived from the width: 500 * 200 / 1000 = 100.
        QTest::newRow("width only keeps the proportions")
            << QByteArray("JPEG") << QSize(1000, 500) << QSize(200, 0) << centre << QSize(200, 100)
            << QColor(Qt::red) << QColor(Qt::blue);
        // Covering the box takes the larger factor, 120 / 40 = 3, which gives 120 x 180; 60 rows
        // are then cropped.
        QTest::newRow("small picture scaled up to the request")
            << QByteArray("PNG") << QSize(40, 60) << QSize(120, 120) << centre << QSize(120, 120)
            << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("no size asked: natural size")
            << QByteArray("PNG") << QSize(64, 32) << QSize(0, 0) << centre << QSize(64, 32)
            << QColor(Qt::red) << QColor(Qt::blue);
    }

    void decodesAtTheRequestedSize() {
        QFETCH(QByteArray, format);
        QFETCH(QSize, source);
        QFETCH(QSize, requested);
        QFETCH(int, alignment);
        QFETCH(QSize, decoded);
        QFETCH(QColor, leftColor);
        QFETCH(QColor, rightColor);
        const QImage image = ImageDecodeWorker::decodeNow(picture(source, format.constData()),
                                                          requested, Qt::Alignment(alignment));
        QCOMPARE(image.size(), decoded);
        // Three quarters down is clear of the green band in every row, for example row 75 of 100
        // when the band ends at 24.
        const int y = image.height() * 3 / 4;
        QVERIFY2(near(image.pixelColor(1, y), leftColor),
                 qPrintable(image.pixelColor(1, y).name()));
        QVERIFY2(near(image.pixelColor(image.width() - 2, y), rightColor),
                 qPrintable(image.pixelColor(image.width() - 2, y).name()));
    }

    void verticalCropFollowsAlignment_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QColor>("top");
        // The 100 x 400 source needs no scaling. Top keeps rows 0 to 99, exactly the green
        // quarter; bottom keeps rows 300 to 399.
        QTest::newRow("top keeps the green band") << int(Qt::AlignTop) << QColor(Qt::green);
        QTest::newRow("bottom drops it") << int(Qt::AlignBottom) << QColor(Qt::red);
    }

    void verticalCropFollowsAlignment() {
        QFETCH(int, alignment);
        QFETCH(QColor, top);
        const QImage image =
            ImageDecodeWorker::decodeNow(picture(QSize(100, 400), "PNG"), QSize(100, 100),
                                         Qt::Alignment(alignment) | Qt::AlignHCenter);
        QCOMPARE(image.size(), QSize(100, 100));
        // Column 10 is in the left half, hence red once the band is cropped away.
        QVERIFY(near(image.pixelColor(10, 1), top));
    }

    void refusesWhatWouldExhaustMemory_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("requested");
        QTest::newRow("declared 30000 x 30000") << declaredPng(30000, 30000) << QSize(360, 540);
        // A default QSize is -1 x -1, unlike the 0 x 0 used for natural size above.
        QTest::newRow("declared 30000 x 30000, natural size")
            << declaredPng(30000, 30000) << QSize();
        // Covering 360 x 540 multiplies both sides by 360, giving 360 x 36,000,000 before any
        // crop.
        QTest::newRow("extreme proportions covering a box")
            << declaredPng(1, 100000) << QSize(360, 540);
        QTest::newRow("not a picture") << QByteArray("<html>nope</html>") << QSize(360, 540);
        QTest::newRow("empty") << QByteArray() << QSize(360, 540);
        // The PNG signature and IHDR chunk take 33 bytes, so the size is still readable but the
        // pixel data is cut short.
        QTest::newRow("truncated") << picture(QSize(200, 300), "PNG").left(60) << QSize(20, 30);
    }

    // A declared side near 2^31 scaled to cover a box leaves the int range; the plan must
    // say so (held at the largest int, which the cap refuses) rather than wrap around to a
    // small, acceptable-looking size.
    void planHoldsHugeDeclaredSizes_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("requested");
        // The factor of 360 would make the height about 773 billion, far beyond an int.
        QTest::newRow("tall, covering a box") << QSize(1, 0x7FFFFFFF) << QSize(360, 540);
        QTest::newRow("wide, covering a box") << QSize(0x7FFFFFFF, 1) << QSize(360, 540);
        QTest::newRow("tall, by width only") << QSize(1, 0x7FFFFFFF) << QSize(360, 0);
    }

    void planHoldsHugeDeclaredSizes() {
        QFETCH(QSize, source);
        QFETCH(QSize, requested);
        const auto plan = ImageDecodeWorker::plan(source, requested, Qt::AlignCenter);
        // Taking the longer side lets the tall and wide rows share one check.
        QCOMPARE(std::max(plan.scaled.width(), plan.scaled.height()),
                 std::numeric_limits<int>::max());
        QVERIFY(ImageDecodeWorker::decodeNow(
                    declaredPng(quint32(source.width()), quint32(source.height())), requested,
                    Qt::AlignCenter)
                    .isNull());
    }

    void refusesWhatWouldExhaustMemory() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, requested);
        QVERIFY(ImageDecodeWorker::decodeNow(bytes, requested, Qt::AlignCenter).isNull());
    }

    // Work goes to a pool thread; the awaiting coroutine resumes on its own thread.
    void workRunsOffTheCallingThread() {
        QThread *const caller = QThread::currentThread();
        // waitFor runs an event loop until the task ends, which lets the coroutine resume on this
        // thread.
        const auto threads = QCoro::waitFor([]() -> QCoro::Task<std::pair<QThread *, QThread *>> {
            const auto work = zentu::ImageWorkerPool::run([] { return QThread::currentThread(); });
            QThread *const ranOn = co_await work;
            // Evaluated after the co_await, so the second pointer names the thread that resumed
            // the coroutine.
            co_return std::make_pair(ranOn, QThread::currentThread());
        }());
        QVERIFY(threads.first != caller);
        QCOMPARE(threads.second, caller);
    }
};

// Provides a QCoreApplication without a GUI, enough for QImage and for the event loop of the
// thread test.
QTEST_GUILESS_MAIN(TestImageDecodeWorker)
#include "tst_ImageDecodeWorker.moc"
