#pragma once

#include "QrCodeMatrix.h"

#include <QColor>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zentu {

// Draws the QR code of `text` as solid squares in the scene graph, so it stays sharp at any
// size and pixel ratio and needs no network. The code fills the largest centred square of
// the item; the quiet zone around it is the caller's (a white card).
class QrCodeItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // False when there is nothing to draw (empty text, or too long for a QR code).
    Q_PROPERTY(bool valid READ isValid NOTIFY textChanged)
    Q_PROPERTY(int moduleCount READ moduleCount NOTIFY textChanged)

public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] bool isValid() const { return m_matrix.has_value(); }
    [[nodiscard]] int moduleCount() const { return m_matrix ? m_matrix->size() : 0; }
    [[nodiscard]] const std::optional<QrCodeMatrix> &matrix() const { return m_matrix; }

signals:
    void textChanged();
    void colorChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QString m_text;
    QColor m_color = Qt::black;
    std::optional<QrCodeMatrix> m_matrix;
    bool m_geometryDirty = true;
};

} // namespace zentu
