#pragma once

#include <QObject>
#include <QQuickImageProvider>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zentu {

// Draws the mask of a rounded box: opaque inside, clear outside, with soft edges. The id
// is "<width>x<height>/<radius>" in device pixels. Every card of one size asks for the same
// address, so they share one picture and one texture instead of each drawing its own mask
// into a layer.
class RoundedMaskProvider : public QQuickImageProvider {
public:
    RoundedMaskProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    static constexpr const char *kProviderId = "zenturoundedmask";
    // Larger masks are refused: no box of ours is that big.
    static constexpr int kMaxSide = 8192;
};

// Builds RoundedMaskProvider addresses for QML. Creating the singleton installs the
// provider on its engine.
class RoundedMasks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static RoundedMasks *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // The mask of a box of `width` × `height` with corners of `radius` (item units), drawn
    // at `devicePixelRatio`; empty for an empty box.
    Q_INVOKABLE [[nodiscard]] QUrl maskUrl(qreal width, qreal height, qreal radius,
                                           qreal devicePixelRatio = 1) const;

    static QUrl makeMaskUrl(qreal width, qreal height, qreal radius, qreal devicePixelRatio);

private:
    RoundedMasks() = default;
};

} // namespace zentu
