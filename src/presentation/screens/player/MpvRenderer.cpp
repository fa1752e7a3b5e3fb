#include "MpvRenderer.h"

#include "LogCategories.h"
#include "MpvApi.h"
#include "MpvFrameRelay.h"
#include "MpvHandle.h"
#include "MpvVideoItem.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>

#include <mpv/render_gl.h>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace zentu {

namespace {

void *procAddress(void * /*context*/, const char *name) {
    QOpenGLContext *gl = QOpenGLContext::currentContext();
    return gl ? reinterpret_cast<void *>(gl->getProcAddress(QByteArray(name))) : nullptr;
}

void onFrameReady(void *context) {
    // A libmpv thread: only a queued request goes out from here.
    static_cast<MpvFrameRelay *>(context)->requestFrame();
}

} // namespace

MpvRenderer::~MpvRenderer() {
    releaseContext();
}

QOpenGLFramebufferObject *MpvRenderer::createFramebufferObject(const QSize &size) {
    return new QOpenGLFramebufferObject(size);
}

void MpvRenderer::synchronize(QQuickFramebufferObject *item) {
    // The UI thread is blocked here, so the item can be read.
    auto *video = static_cast<MpvVideoItem *>(item);
    std::shared_ptr<MpvHandle> core = video->core();
    if (core != m_core) {
        // A new player, or the old one disposed: the old context goes first, and with it
        // this renderer's hold on the old core.
        releaseContext();
        m_core = std::move(core);
        m_failed = false;
        m_frameReported = false;
    }
    m_relay = video->relay();
    if (m_frameReported)
        video->onFrameDrawn();
}

bool MpvRenderer::createContext() {
    mpv_opengl_init_params glInit{&procAddress, nullptr};
    int advancedControl = 0;
    char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
    QList<mpv_render_param> params{
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        // Off: with it on, libmpv stalls unless the renderer drives every update itself.
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl},
    };
#if QT_CONFIG(xcb)
    // Lets libmpv share decoded frames with OpenGL without copies where the GPU can.
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (Display *display = x11->display())
            params.append({MPV_RENDER_PARAM_X11_DISPLAY, display});
    }
#endif
    params.append({MPV_RENDER_PARAM_INVALID, nullptr});
    const int result = libmpv().render_context_create(&m_context, m_core->get(), params.data());
    if (result < 0) {
        m_context = nullptr;
        const QString reason = QString::fromUtf8(libmpv().error_string(result));
        qCWarning(lcPlayer).noquote() << "libmpv render context:" << reason;
        if (m_relay)
            m_relay->reportFailure(reason);
        return false;
    }
    libmpv().render_context_set_update_callback(m_context, &onFrameReady, m_relay.get());
    if (m_relay)
        m_relay->reportReady();
    return true;
}

void MpvRenderer::releaseContext() {
    if (m_context) {
        // Frees the context before this renderer's hold on the core can end: libmpv
        // requires that order.
        libmpv().render_context_free(m_context);
        m_context = nullptr;
    }
    m_core.reset();
}

void MpvRenderer::render() {
    QOpenGLFramebufferObject *target = framebufferObject();
    if (!m_core || m_failed || !m_relay) {
        // Nothing to show: a black frame, not whatever the buffer held.
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    if (!m_context && !createContext()) {
        m_failed = true;
        return;
    }
    const bool newFrame =
        (libmpv().render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME) != 0;
    mpv_opengl_fbo fbo{static_cast<int>(target->handle()), target->width(), target->height(), 0};
    int flipY = 0;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    libmpv().render_context_render(m_context, params);
    // libmpv leaves its own GL state behind; the scene graph expects its defaults.
    QQuickOpenGLUtils::resetOpenGLState();
    if (newFrame && !m_frameReported) {
        m_frameReported = true;
        // Picked up at the next synchronisation (the item is only touched from there).
        m_relay->requestFrame();
    }
}

} // namespace zentu
