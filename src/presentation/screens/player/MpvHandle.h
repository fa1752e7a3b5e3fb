#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

struct mpv_handle;

namespace zentu {

// One libmpv core. The player holds it on the UI thread and the renderer on the render
// thread; whichever lets go last destroys the core, after the renderer has freed its render
// context (libmpv blocks a core's destruction while a render context is alive).
class MpvHandle {
public:
    using Options = QList<QPair<QByteArray, QByteArray>>;

    ~MpvHandle();
    MpvHandle(const MpvHandle &) = delete;
    MpvHandle &operator=(const MpvHandle &) = delete;

    // Creates and initialises a core with these options, in order. Absent (with `failure`
    // filled in) when libmpv refuses an option or cannot start.
    static std::shared_ptr<MpvHandle> create(const Options &options, QString *failure);

    [[nodiscard]] mpv_handle *get() const { return m_handle; }

private:
    explicit MpvHandle(mpv_handle *handle)
        : m_handle(handle) {}

    mpv_handle *m_handle;
};

} // namespace zentu
