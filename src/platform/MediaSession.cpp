#include "MediaSession.h"

#if defined(Q_OS_LINUX)
#include "MprisMediaSession.h"
#endif

namespace zentu {

#if !defined(Q_OS_LINUX)
namespace {

// Systems whose media controls are not reached yet (Windows: see ARCHITECTURE.md, "The
// desktop's media session"): the state is kept and nothing is published.
class NoMediaSession final : public MediaSession {
public:
    void setState(const MediaSessionState &state) override { m_state = state; }
    void setPosition(qint64 /*positionMs*/) override {}
    void notifySeeked(qint64 /*positionMs*/) override {}
    [[nodiscard]] MediaSessionState state() const override { return m_state; }

private:
    MediaSessionState m_state;
};

} // namespace
#endif

std::unique_ptr<MediaSession> MediaSession::create() {
#if defined(Q_OS_LINUX)
    return std::make_unique<MprisMediaSession>();
#else
    return std::make_unique<NoMediaSession>();
#endif
}

} // namespace zentu
