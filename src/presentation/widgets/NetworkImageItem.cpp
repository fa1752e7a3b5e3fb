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
    if (image.isNull()) {
        clear();
        return;
    }
    if (image.cacheKey() == m_pictureKey) {
        return;
    }
    m_image = image;
    m_pictureSize = image.size();
    m_pictureKey = image.cacheKey();
    m_imageDirty = true;
    m_asked = false;
    emit imageChanged();
    update();
}

void NetworkImageItem::clear() {
    if (m_pictureSize.isEmpty() && m_image.isNull()) {
        return;
    }
    m_image = QImage();
    m_pictureSize = QSize();
    m_pictureKey = 0;
    m_imageDirty = false;
    m_asked = false;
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

// Runs on the render thread while the GUI thread waits, so the members are safe to touch;
// signals go out queued, to run on the GUI thread.
QSGNode *NetworkImageItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) {
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_pictureSize.isEmpty() || !window()) {
        delete node;
        return nullptr;
    }
    if (!node || m_imageDirty) {
        if (m_image.isNull()) {
            // The texture went with the old scene graph, and the picture with it.
            delete node;
            _askForPicture();
            return nullptr;
        }
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
        }
        node->setTexture(window()->createTextureFromImage(m_image));
        // The texture has its own copy now.
        m_image = QImage();
        m_imageDirty = false;
    }
    // An empty box keeps the texture and draws nothing, so growing again needs no new picture.
    node->setRect(boundingRect());
    node->setSourceRect(coverSource(m_pictureSize, size(), m_alignment));
    return node;
}

void NetworkImageItem::_askForPicture() {
    if (m_asked) {
        return;
    }
    m_asked = true;
    QMetaObject::invokeMethod(this, "pictureNeeded", Qt::QueuedConnection);
}

} // namespace zentu
