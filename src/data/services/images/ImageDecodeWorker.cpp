#include "ImageDecodeWorker.h"

#include "ImageWorkerPool.h"

#include <QBuffer>
#include <QImageReader>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentu {

namespace {
constexpr qint64 kBytesPerPixel = 4;

int alignedOffset(int spare, Qt::Alignment alignment, Qt::Alignment start, Qt::Alignment end) {
    if (alignment & start) {
        return 0;
    }
    if (alignment & end) {
        return spare;
    }
    return spare / 2;
}

bool withinCap(QSize size) {
    if (size.width() <= 0 || size.height() <= 0)
        return true;
    // Both sides fit an int, so their product fits 63 bits; the byte count might not.
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels <= qint64(ImageDecodeWorker::kAllocationLimitMiB) * 1024 * 1024 / kBytesPerPixel;
}

// A scaled side in whole pixels. A declared size can be anything up to 2^31 - 1 a side, and
// scaling it up may leave the int range: such a side is held at the largest int, which the
// allocation cap then refuses, instead of being converted out of range.
int pixels(double side) {
    if (!(side < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return std::max(1, int(side));
}

} // namespace

// Written once, before the first decode, rather than by every thread as it starts one.
void ImageDecodeWorker::limitAllocations() {
    static const bool limited = [] {
        QImageReader::setAllocationLimit(kAllocationLimitMiB);
        return true;
    }();
    Q_UNUSED(limited);
}

ImageDecodeWorker::Plan ImageDecodeWorker::plan(QSize source, QSize requested,
                                                Qt::Alignment alignment) {
    if (source.isEmpty() || requested.width() <= 0) {
        return {source, {}};
    }
    if (requested.height() <= 0) {
        const double factor = double(requested.width()) / source.width();
        return {QSize(requested.width(), pixels(std::round(source.height() * factor))), {}};
    }
    const double factor = std::max(double(requested.width()) / source.width(),
                                   double(requested.height()) / source.height());
    const QSize scaled(std::max(requested.width(), pixels(std::ceil(source.width() * factor))),
                       std::max(requested.height(), pixels(std::ceil(source.height() * factor))));
    const int x =
        alignedOffset(scaled.width() - requested.width(), alignment, Qt::AlignLeft, Qt::AlignRight);
    const int y = alignedOffset(scaled.height() - requested.height(), alignment, Qt::AlignTop,
                                Qt::AlignBottom);
    return {scaled, QRect(QPoint(x, y), requested)};
}

QImage ImageDecodeWorker::decodeNow(const QByteArray &bytes, QSize requested,
                                    Qt::Alignment alignment) {
    QByteArray data = bytes; // QBuffer wants a mutable array; this is a cheap shared copy
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    limitAllocations();
    const QSize source = reader.size();
    // Pictures that state their size and need no rotation are decoded straight at the
    // target size; the rest are decoded whole (still under the cap) and scaled after.
    const bool direct = source.isValid() && !source.isEmpty() &&
                        !(reader.transformation() & QImageIOHandler::TransformationRotate90);
    if (direct) {
        const Plan target = plan(source, requested, alignment);
        // The scaled picture is allocated whole before it is cropped: a hostile aspect
        // ratio must not turn a small request into a huge allocation.
        if (!withinCap(target.scaled)) {
            return {};
        }
        if (target.scaled != source) {
            reader.setScaledSize(target.scaled);
        }
        if (!target.clip.isEmpty()) {
            reader.setScaledClipRect(target.clip);
        }
    }
    QImage image = reader.read();
    if (image.isNull() || direct) {
        return image;
    }
    const Plan target = plan(image.size(), requested, alignment);
    if (!withinCap(target.scaled)) {
        return {};
    }
    if (target.scaled != image.size()) {
        image = image.scaled(target.scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return target.clip.isEmpty() ? image : image.copy(target.clip);
}

QFuture<QImage> ImageDecodeWorker::decode(QByteArray bytes, QSize requested,
                                          Qt::Alignment alignment) {
    return ImageWorkerPool::run([bytes = std::move(bytes), requested, alignment] {
        return decodeNow(bytes, requested, alignment);
    });
}

} // namespace zentu
