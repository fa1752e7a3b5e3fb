#pragma once

#include <QString>

namespace zentu::test {

// The source tree (for fixtures) and the build tree (for outputs such as screenshots),
// passed in by CTest.
QString sourceDir();
QString binaryDir();

} // namespace zentu::test
