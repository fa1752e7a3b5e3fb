#pragma once

#include <QString>

#include <mutex>

namespace zentu {

class MpvVideoItem;

// The way back from libmpv's threads and the render thread to the video item on the UI
// thread. The item may be destroyed while the renderer and libmpv still run (the scene
// graph releases the renderer later, on its own thread), so every call goes through here:
// once the item has detached, calls are dropped instead of reaching a dead object.
class MpvFrameRelay {
public:
    explicit MpvFrameRelay(MpvVideoItem *item)
        : m_item(item) {}

    // Any thread: a new frame is ready to be drawn.
    void requestFrame();
    // Render thread: the render context exists (loads may start) or could not be made.
    void reportReady();
    void reportFailure(const QString &reason);
    // UI thread, from the item's destructor.
    void detach();

private:
    std::mutex m_mutex;
    MpvVideoItem *m_item;
};

} // namespace zentu
