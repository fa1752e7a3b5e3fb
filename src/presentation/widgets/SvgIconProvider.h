#pragma once

#include <QQuickImageProvider>

namespace zentu {

// Draws the app's bundled SVG assets (the Lucide outline icons and our own marks) in a
// given colour and stroke width, at the pixel size the view asks for.
//
// Image id: "<asset path>?color=<rrggbb>&stroke=<width>", the asset path relative to the
// module's resources and inside assets/ (e.g. "assets/icons/x.svg"). Lucide draws with
// "currentColor", which is replaced by the colour; the stroke width replaces the icon's
// own. Anything outside the bundled assets is refused.
class SvgIconProvider : public QQuickImageProvider {
public:
    SvgIconProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    static constexpr const char *kProviderId = "zentusvg";
    static QString resourcePath(const QString &assetPath);
};

} // namespace zentu
