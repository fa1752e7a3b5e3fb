#pragma once

#include <QQuickFramebufferObject>

#include <memory>

struct mpv_render_context;

namespace zentu {

class MpvFrameRelay;
class MpvHandle;

// Draws a libmpv core's video into the item's framebuffer, on Qt Quick's render thread.
// The render context is made here, on first use, with the scene graph's OpenGL context
// current (libmpv requires its render context on the thread that renders); the player
// starts loading media only once that has succeeded. libmpv's "a frame is ready" callback
// asks the item for a new frame through the relay.
class MpvRenderer : public QQuickFramebufferObject::Renderer {
public:
    MpvRenderer() = default;
    ~MpvRenderer() override;
    MpvRenderer(const MpvRenderer &) = delete;
    MpvRenderer &operator=(const MpvRenderer &) = delete;

protected:
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;

private:
    bool createContext();
    void releaseContext();

    std::shared_ptr<MpvHandle> m_core;
    std::shared_ptr<MpvFrameRelay> m_relay;
    mpv_render_context *m_context = nullptr;
    bool m_failed = false;
    bool m_frameReported = false;
};

} // namespace zentu
