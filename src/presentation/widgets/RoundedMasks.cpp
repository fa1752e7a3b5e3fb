/*
 * Turns a box size into an image address, and that address into a white mask picture. maskUrl
 * forwards to makeMaskUrl, which scales to device pixels and refuses empty or oversized boxes; the
 * QML engine then passes the id to requestImage, which checks it again and paints. create() must
 * have run on the engine for the address to resolve.
 */
#include "RoundedMasks.h"

#include <QPainter>
#include <QQmlEngine>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zentu {

RoundedMaskProvider::RoundedMaskProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage RoundedMaskProvider::requestImage(const QString &id, QSize *size, const QSize &) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})/(\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(id);
    if (!match.hasMatch()) {
        return {};
    }
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return {};
    }
    // Corners cannot exceed half the shorter side: for "151x60/211" the radius becomes 30, which
    // gives a pill shape.
    const qreal radius = std::min<qreal>(match.captured(3).toInt(), std::min(width, height) / 2.0);

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0, 0, width, height), radius, radius);
    painter.end();
    if (size) {
        *size = image.size();
    }
    return image;
}

RoundedMasks *RoundedMasks::create(QQmlEngine *qmlEngine, QJSEngine *) {
    const QString providerId = QString::fromLatin1(RoundedMaskProvider::kProviderId);
    // The engine takes ownership of the provider, and the check keeps one already installed under
    // this id.
    if (qmlEngine && !qmlEngine->imageProvider(providerId)) {
        qmlEngine->addImageProvider(providerId, new RoundedMaskProvider());
    }
    return new RoundedMasks();
}

QUrl RoundedMasks::maskUrl(qreal width, qreal height, qreal radius, qreal devicePixelRatio) const {
    return makeMaskUrl(width, height, radius, devicePixelRatio);
}

QUrl RoundedMasks::makeMaskUrl(qreal width, qreal height, qreal radius, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // The size a layer of the box gets: whole device pixels, rounded up.
    const auto pixels = [ratio](qreal value) {
        return std::isfinite(value) && value > 0 ? static_cast<int>(std::ceil(value * ratio)) : 0;
    };
    const int w = pixels(width);
    const int h = pixels(height);
    if (w < 1 || h < 1 || w > RoundedMaskProvider::kMaxSide || h > RoundedMaskProvider::kMaxSide) {
        return {};
    }
    // Capped at w + h, at most 16384, so the number fits the five digits the provider's pattern
    // accepts. A box of 100.5 × 40 with radius 12 at ratio 1.5 gives 151x60/18.
    const int r = std::isfinite(radius) && radius > 0
                      ? static_cast<int>(std::lround(std::min(radius * ratio, qreal(w + h))))
                      : 0;
    return QUrl(QStringLiteral("image://%1/%2x%3/%4")
                    .arg(QString::fromLatin1(RoundedMaskProvider::kProviderId))
                    .arg(w)
                    .arg(h)
                    .arg(r));
}

} // namespace zentu
