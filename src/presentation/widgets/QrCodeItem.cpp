#include "QrCodeItem.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

#include <algorithm>

namespace zentu {

QrCodeItem::QrCodeItem(QQuickItem *parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

void QrCodeItem::setText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    m_matrix = QrCodeMatrix::encode(text);
    m_geometryDirty = true;
    emit textChanged();
    update();
}

void QrCodeItem::setColor(const QColor &color) {
    if (color == m_color)
        return;
    m_color = color;
    m_geometryDirty = true;
    emit colorChanged();
    update();
}

void QrCodeItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_geometryDirty = true;
        update();
    }
}

QSGNode *QrCodeItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) {
    const qreal side = std::min(width(), height());
    if (!m_matrix || side <= 0 || !window()) {
        delete oldNode;
        return nullptr;
    }
    QSGNode *root = oldNode ? oldNode : new QSGNode;
    if (!m_geometryDirty && oldNode)
        return root;
    m_geometryDirty = false;
    // Plain rectangle nodes draw with every scene graph backend (OpenGL, Direct3D, software).
    while (QSGNode *child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }

    const QrCodeMatrix &matrix = *m_matrix;
    const int modules = matrix.size();
    const qreal unit = side / modules;
    const qreal left = (width() - side) / 2;
    const qreal top = (height() - side) / 2;
    // Edges at exact multiples of the module size: no module is resampled, so the squares
    // stay hard-edged at any scale. Dark modules side by side in a row become one rectangle.
    for (int row = 0; row < modules; ++row) {
        int column = 0;
        while (column < modules) {
            if (!matrix.isDark(column, row)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < modules && matrix.isDark(column, row))
                ++column;
            QSGRectangleNode *run = window()->createRectangleNode();
            run->setColor(m_color);
            run->setRect(
                QRectF(left + unit * start, top + unit * row, unit * (column - start), unit));
            root->appendChildNode(run);
        }
    }
    return root;
}

} // namespace zentu
