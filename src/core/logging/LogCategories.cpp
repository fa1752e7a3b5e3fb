/*
 * Defines the category objects that the header declares; the quoted names are what logging rules
 * match.
 */
#include "LogCategories.h"

namespace zentu {

Q_LOGGING_CATEGORY(lcApp, "zentu.app")
Q_LOGGING_CATEGORY(lcApi, "zentu.api")
Q_LOGGING_CATEGORY(lcImages, "zentu.images")
Q_LOGGING_CATEGORY(lcState, "zentu.state")
Q_LOGGING_CATEGORY(lcPlayer, "zentu.player")
Q_LOGGING_CATEGORY(lcWindow, "zentu.window")

} // namespace zentu
