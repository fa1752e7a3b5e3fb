/*
 * Renders a bundled SVG into an image, with colour and stroke width taken from the id's query.
 * requestImage splits the id, lets resourcePath vet the path, rewrites the SVG text and only then
 * parses and paints it, because the renderer works from the finished text. A refused path,
 * unreadable file or invalid SVG yields a null image.
 */
#include "SvgIconProvider.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace zentu {

namespace {
constexpr int kDefaultSize = 24;
}

SvgIconProvider::SvgIconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QString SvgIconProvider::resourcePath(const QString &assetPath) {
    if (!assetPath.startsWith(QLatin1String("assets/")) ||
        assetPath.contains(QLatin1String(".."))) {
        return {};
    }
    return QStringLiteral(":/qt/qml/Zentu/") + assetPath;
}

QImage SvgIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize) {
    const qsizetype queryStart = id.indexOf(QLatin1Char('?'));
    const QString assetPath = queryStart < 0 ? id : id.left(queryStart);
    const QUrlQuery query(queryStart < 0 ? QString() : id.mid(queryStart + 1));

    // Each side falls back on its own: a request of 48 × 0 gives 48 × 24.
    const QSize target(requestedSize.width() > 0 ? requestedSize.width() : kDefaultSize,
                       requestedSize.height() > 0 ? requestedSize.height() : kDefaultSize);
    if (size) {
        *size = target;
    }

    QFile file(resourcePath(assetPath));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray svg = file.readAll();

    static const QRegularExpression colorPattern(QStringLiteral("^[0-9a-fA-F]{6}$"));
    const QString color = query.queryItemValue(QStringLiteral("color"));
    // Anything but six hex digits leaves currentColor in place. The id carries no '#', as that
    // would start a URL fragment.
    if (colorPattern.match(color).hasMatch()) {
        svg.replace("currentColor", QByteArray("#") + color.toLatin1());
    }
    bool strokeOk = false;
    const double stroke = query.queryItemValue(QStringLiteral("stroke")).toDouble(&strokeOk);
    // A missing stroke does not parse, so the icon keeps its own widths; the limits are exclusive,
    // so 0 and 10 are ignored too.
    if (strokeOk && stroke > 0 && stroke < 10) {
        static const QRegularExpression strokePattern(QStringLiteral("stroke-width=\"[0-9.]+\""));
        svg = QString::fromUtf8(svg)
                  .replace(strokePattern, QStringLiteral("stroke-width=\"%1\"").arg(stroke))
                  .toUtf8();
    }

    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return {};
    }
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter);
    return image;
}

} // namespace zentu
