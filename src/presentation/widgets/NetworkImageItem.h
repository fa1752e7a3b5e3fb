#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// Draws one decoded picture so that it covers the item, cropping the overflow as
// `alignment` says. ZentuNetworkImage stacks two of them to cross-fade between pictures.
//
// The decoded picture is let go once it is on the graphics side: only its texture stays, so
// a picture is not held twice. If the scene graph is ever rebuilt (the item left the window,
// or the graphics were lost) the texture goes with it, and the item asks for the picture
// again with `pictureNeeded`.
class NetworkImageItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    // The picture to draw. Reading it gives the decoded copy still waiting to be uploaded,
    // and an empty picture once the texture holds it.
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    explicit NetworkImageItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // Forgets the picture: nothing is drawn and nothing is asked for.
    Q_INVOKABLE void clear();
    [[nodiscard]] bool hasImage() const { return !m_pictureSize.isEmpty(); }
    [[nodiscard]] QSize pictureSize() const { return m_pictureSize; }
    [[nodiscard]] int alignment() const { return static_cast<int>(m_alignment); }
    void setAlignment(int alignment);

    // The part of the picture that covers a box of this size, in picture pixels.
    static QRectF coverSource(QSizeF picture, QSizeF box, Qt::Alignment alignment);

signals:
    void imageChanged();
    void alignmentChanged();
    // The texture is gone and the decoded copy was let go: set `image` again to draw.
    void pictureNeeded();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    void _askForPicture();

    // The decoded picture until it is uploaded; empty afterwards.
    QImage m_image;
    // What is being drawn, uploaded or not.
    QSize m_pictureSize;
    qint64 m_pictureKey = 0;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_imageDirty = false;
    // Asked once per loss, so a frame drawn before the answer does not ask again.
    bool m_asked = false;
};

} // namespace zentu
