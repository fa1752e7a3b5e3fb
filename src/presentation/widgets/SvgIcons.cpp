/*
 * Builds the image addresses that SvgIconProvider draws and installs that provider on the engine.
 * iconUrl expands a name to a path under assets/icons/, assetUrl takes the path as given, and both
 * end in makeAssetUrl.
 */
#include "SvgIcons.h"

#include "SvgIconProvider.h"

#include <QQmlEngine>

namespace zentu {

SvgIcons *SvgIcons::create(QQmlEngine *qmlEngine, QJSEngine *) {
    const QString providerId = QString::fromLatin1(SvgIconProvider::kProviderId);
    if (qmlEngine && !qmlEngine->imageProvider(providerId)) {
        qmlEngine->addImageProvider(providerId, new SvgIconProvider());
    }
    return new SvgIcons();
}

QUrl SvgIcons::iconUrl(const QString &name, const QColor &color, qreal strokeWidth) const {
    return makeAssetUrl(QStringLiteral("assets/icons/") + name + QStringLiteral(".svg"), color,
                        strokeWidth);
}

QUrl SvgIcons::assetUrl(const QString &assetPath, const QColor &color, qreal strokeWidth) const {
    return makeAssetUrl(assetPath, color, strokeWidth);
}

QUrl SvgIcons::makeAssetUrl(const QString &assetPath, const QColor &color, qreal strokeWidth) {
    // HexRgb drops the alpha and mid(1) drops the '#': opaque or not, red becomes ff0000.
    QString id = assetPath + QStringLiteral("?color=") + color.name(QColor::HexRgb).mid(1);
    // Zero or less leaves the stroke out, so the asset keeps its own.
    if (strokeWidth > 0) {
        id += QStringLiteral("&stroke=") + QString::number(strokeWidth);
    }
    return QUrl(QStringLiteral("image://") + QString::fromLatin1(SvgIconProvider::kProviderId) +
                QLatin1Char('/') + id);
}

} // namespace zentu
