#pragma once

#include <QString>

namespace zentu {

// The media engine (libmpv) as the process sees it. The library is loaded when the first
// player asks whether it can play, not at start-up. A library that is missing or cannot
// serve us is remembered here, and every player then opens in its error state instead of
// starting a core that would misbehave.
class MediaEngine {
public:
    MediaEngine() = delete;

    // Start-up step: after the application object exists (Qt has set the locale by then).
    static void initialize();

    // Loads libmpv the first time it is asked (from any thread, once).
    [[nodiscard]] static bool isAvailable();
    // Why the engine cannot be used (English, for the log and the error panel's raw text).
    [[nodiscard]] static QString unavailableReason();
};

} // namespace zentu
