#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zentu {

// Builds image addresses for SvgIconProvider. Creating the singleton installs the provider
// on its engine, so any engine that shows an SvgIcon can draw it (the methods are not
// static so that QML always goes through the instance, and so through create()).
class SvgIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SvgIcons *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // A Lucide icon by name (e.g. "x", "house").
    Q_INVOKABLE [[nodiscard]] QUrl iconUrl(const QString &name, const QColor &color,
                                           qreal strokeWidth = 2) const;
    // Any bundled SVG asset by path (e.g. "assets/images/icon.svg").
    Q_INVOKABLE [[nodiscard]] QUrl assetUrl(const QString &assetPath, const QColor &color,
                                            qreal strokeWidth = 0) const;

    // The same addresses, for C++ callers.
    static QUrl makeAssetUrl(const QString &assetPath, const QColor &color, qreal strokeWidth);

private:
    // Private, so that QML makes the singleton through create() (Qt 6.4 prefers a public
    // default constructor when there is one).
    SvgIcons() = default;
};

} // namespace zentu
