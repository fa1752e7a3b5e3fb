#pragma once

#include <QQuickImageProvider>
#include <QUrl>

namespace zentu {

// Shows image bytes that arrived inside data (an account photo given as a "data:" text).
// The id is the bytes in URL-safe Base64; decoding is capped so that hostile bytes cannot
// claim a huge allocation.
class InlineImageProvider : public QQuickImageProvider {
public:
    InlineImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    static constexpr const char *kProviderId = "zentuinline";
    static QUrl urlFor(const QByteArray &bytes);
};

} // namespace zentu
