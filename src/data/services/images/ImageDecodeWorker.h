#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QSize>
#include <Qt>

namespace zentu {

// Turns image file bytes into a picture of the size a view asked for, on ImageWorkerPool.
//
// With a width and a height the picture keeps its proportions, is scaled just enough to
// cover that size and is cropped to it as `alignment` says; with only a width it is scaled
// to that width. Decoding at the requested size (JPEG decodes scaled down directly) keeps
// memory to what the view shows, and the allocation cap keeps hostile bytes (a huge
// declared size, a decompression bomb) from taking more than a large poster would.
class ImageDecodeWorker {
public:
    ImageDecodeWorker() = delete;

    static constexpr int kAllocationLimitMiB = 64;
    // The image reader's allocation cap is one setting for the whole process (a plain
    // global in Qt): every decoder of the app sets it through here, once.
    static void limitAllocations();

    // Decodes on the worker pool; a null image when the bytes are not a picture we accept.
    static QFuture<QImage> decode(QByteArray bytes, QSize requested, Qt::Alignment alignment);
    // The same, on the calling thread.
    static QImage decodeNow(const QByteArray &bytes, QSize requested, Qt::Alignment alignment);

    // The scaled size and the part of it kept, for a picture of `source` pixels.
    struct Plan {
        QSize scaled;
        QRect clip; // empty: keep all of it
    };
    static Plan plan(QSize source, QSize requested, Qt::Alignment alignment);
};

} // namespace zentu
