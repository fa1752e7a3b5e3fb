/*
 * Reads both directories from the process environment on each call; an unset variable yields an
 * empty string.
 */
#include "TestPaths.h"

#include <QProcessEnvironment>

namespace zentu::test {

QString sourceDir() {
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZENTU_SOURCE_DIR"));
}

QString binaryDir() {
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZENTU_BINARY_DIR"));
}

} // namespace zentu::test
