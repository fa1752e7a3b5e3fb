#include "NetworkImageItem.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>

namespace zentu {

namespace {
double alignedFraction(Qt::Alignment alignment, Qt::Alignment start, Qt::Alignment end) {
    if (alignment & start) {
        return 0.0;
    }
    if (alignment & end) {
        return 1.0;
    }
    return 0.5;
}
} // namespace

NetworkImageItem::NetworkImageItem(QQuickItem *parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

void NetworkImageItem::setImage(const QImage &image) {
    if (image.cacheKey() == m_image.cacheKey()) {
        return;
    }
    m_image = image;
    m_imageDirty = true;
    emit imageChanged();
    update();
}

void NetworkImageItem::setAlignment(int alignment) {
    const auto value = static_cast<Qt::Alignment>(alignment);
    if (value == m_alignment) {
        return;
    }
    m_alignment = value;
    emit alignmentChanged();
    update();
}

QRectF NetworkImageItem::coverSource(QSizeF picture, QSizeF box, Qt::Alignment alignment) {
    if (picture.isEmpty() || box.isEmpty()) {
        return {};
    }
    const double scale = std::max(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF visible(std::min(picture.width(), box.width() / scale),
                         std::min(picture.height(), box.height() / scale));
    const double x = (picture.width() - visible.width()) *
                     alignedFraction(alignment, Qt::AlignLeft, Qt::AlignRight);
    const double y = (picture.height() - visible.height()) *
                     alignedFraction(alignment, Qt::AlignTop, Qt::AlignBottom);
    return {QPointF(x, y), visible};
}

QSGNode *NetworkImageItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) {
    auto *node = static_cast<QSGImageNode *>(oldNode);
    const QRectF source = coverSource(m_image.size(), size(), m_alignment);
    if (m_image.isNull() || source.isEmpty() || !window()) {
        delete node;
        m_imageDirty = true;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_imageDirty = true;
    }
    if (m_imageDirty) {
        node->setTexture(window()->createTextureFromImage(m_image));
        m_imageDirty = false;
    }
    node->setRect(boundingRect());
    node->setSourceRect(source);
    return node;
}

} // namespace zentu
