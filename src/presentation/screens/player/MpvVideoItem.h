#pragma once

#include "MpvPlayer.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zentu {

class MpvFrameRelay;
class MpvHandle;

// The video view: a Qt Quick item that shows the frames of an MpvPlayer. The drawing is
// done by MpvRenderer on the render thread; this item only connects the two and keeps the
// fit (the whole picture with bars, or cropped to fill). It draws nothing of its own: no
// controls, no subtitles (the page draws the subtitle text).
class MpvVideoItem : public QQuickFramebufferObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MpvVideoView)
    Q_PROPERTY(zentu::MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool cover READ cover WRITE setCover NOTIFY coverChanged)
    // The renderer has drawn at least one frame of the current core.
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)

public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    Renderer *createRenderer() const override;

    [[nodiscard]] MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    [[nodiscard]] bool cover() const { return m_cover; }
    void setCover(bool cover);
    [[nodiscard]] bool hasFrame() const { return m_hasFrame; }

    // For the renderer, read while the UI thread waits for the scene graph to synchronise.
    [[nodiscard]] std::shared_ptr<MpvHandle> core() const;
    [[nodiscard]] std::shared_ptr<MpvFrameRelay> relay() const { return m_relay; }

    // Called on the UI thread through the relay.
    Q_INVOKABLE void onRenderContextReady();
    Q_INVOKABLE void onRenderContextFailed(const QString &reason);
    void onFrameDrawn();

signals:
    void playerChanged();
    void coverChanged();
    void hasFrameChanged();

private:
    QPointer<MpvPlayer> m_player;
    std::shared_ptr<MpvFrameRelay> m_relay;
    bool m_cover = false;
    bool m_hasFrame = false;
};

} // namespace zentu
