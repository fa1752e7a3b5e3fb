#pragma once

#include <QString>

namespace zentu {

// Diagnostic text as it may go to the log: every web address keeps its scheme, host and
// path, and loses its query and fragment, where tokens and search words travel.
[[nodiscard]] QString redactAddressesForLog(const QString &message);

} // namespace zentu
