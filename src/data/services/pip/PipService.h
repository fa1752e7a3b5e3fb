#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace zentu {

// The app's side of the picture-in-picture channel to the window host (its name is the
// build setting ZENTU_PIP_CHANNEL). The host shrinks the window into a small always-on-top
// picture and back, and says when the mode changes. A host that does not answer means
// picture-in-picture is not available: the calls then give false.
class PipService {
public:
    PipService() = delete;

    // Asks for the small window for a video of this size; true when the window changed.
    static QCoro::Task<bool> enterPip(int width, int height);
    // Asks for the normal window back; true when the window changed.
    static QCoro::Task<bool> exitPip();
    // Called with the new mode whenever the host reports one. A later listener replaces
    // the earlier one; it is never removed, so it must check that its page is still open.
    static void setPipModeListener(std::function<void(bool)> listener);

    [[nodiscard]] static QString channelName();
};

} // namespace zentu
