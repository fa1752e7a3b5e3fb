#pragma once

#include <QLoggingCategory>

// One logging category per area of the app. Diagnostics are in English, go through
// qCDebug / qCWarning with one of these, and never carry a token or any other secret.
// Enable an area with QT_LOGGING_RULES, e.g. "zentu.player.debug=true".
namespace zentu {

Q_DECLARE_LOGGING_CATEGORY(lcApp)    // start-up, page navigation, screens
Q_DECLARE_LOGGING_CATEGORY(lcApi)    // the service client and its transport
Q_DECLARE_LOGGING_CATEGORY(lcImages) // image downloads, caches and decoding
Q_DECLARE_LOGGING_CATEGORY(lcState)  // profiles, history, watchlist, recommendations
Q_DECLARE_LOGGING_CATEGORY(lcPlayer) // libmpv and the playback session
Q_DECLARE_LOGGING_CATEGORY(lcWindow) // the window host, full screen, picture-in-picture

} // namespace zentu
