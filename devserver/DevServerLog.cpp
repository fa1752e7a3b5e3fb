/*
 * Defines the logging category that the service's diagnostics are written to.
 */
#include "DevServerLog.h"

namespace zentu::devserver {

Q_LOGGING_CATEGORY(lcDevServer, "zentu.devserver")

} // namespace zentu::devserver
