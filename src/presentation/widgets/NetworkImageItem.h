#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// Draws one decoded picture so that it covers the item, cropping the overflow as
// `alignment` says. ZentuNetworkImage stacks two of them to cross-fade between pictures.
class NetworkImageItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    explicit NetworkImageItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QImage image() const { return m_image; }
    void setImage(const QImage &image);
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }
    [[nodiscard]] int alignment() const { return static_cast<int>(m_alignment); }
    void setAlignment(int alignment);

    // The part of the picture that covers a box of this size, in picture pixels.
    static QRectF coverSource(QSizeF picture, QSizeF box, Qt::Alignment alignment);

signals:
    void imageChanged();
    void alignmentChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QImage m_image;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_imageDirty = false;
};

} // namespace zentu
