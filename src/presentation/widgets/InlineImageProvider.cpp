#include "InlineImageProvider.h"

#include "ImageDecodeWorker.h"

#include <QBuffer>
#include <QImageReader>

namespace zentu {

InlineImageProvider::InlineImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QUrl InlineImageProvider::urlFor(const QByteArray &bytes) {
    return QUrl(QStringLiteral("image://%1/%2")
                    .arg(QString::fromLatin1(kProviderId),
                         QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding |
                                                            QByteArray::OmitTrailingEquals))));
}

QImage InlineImageProvider::requestImage(const QString &id, QSize *size,
                                         const QSize &requestedSize) {
    QByteArray bytes = QByteArray::fromBase64(id.toLatin1(), QByteArray::Base64UrlEncoding);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    ImageDecodeWorker::limitAllocations();
    // Scaling is set before read() so the decoder can apply it. The result covers the requested
    // box: a 400x200 picture asked for at 100x100 becomes 200x100.
    if (requestedSize.isValid() && reader.size().isValid()) {
        reader.setScaledSize(reader.size().scaled(requestedSize, Qt::KeepAspectRatioByExpanding));
    }
    QImage image = reader.read();
    if (size) {
        *size = image.size();
    }
    return image;
}

} // namespace zentu
