#pragma once

#include <QLoggingCategory>

// The development service's diagnostics, in English, through Qt's logging: qCInfo for what
// it is doing (clips being made), qCWarning for what went wrong. Never a token or a code.
// The one-line-per-request log (RequestLog) and the start-up lines that tests read are the
// program's output on standard output, not diagnostics.
namespace zentu::devserver {

Q_DECLARE_LOGGING_CATEGORY(lcDevServer)

} // namespace zentu::devserver
