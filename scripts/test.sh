#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite headless
# (Xvfb + openbox + a private D-Bus session with a credential store), ending with CTest's
# summary. Screenshots land in build/test/screenshots.
#
#   scripts/test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh

jobs=$(nproc)
cmake --preset debian-test
cmake --build --preset debian-test -j "$jobs"

# The display tests take turns (RESOURCE_LOCK); the rest run side by side.
scripts/with-test-session.sh ctest --preset debian-test -j "$jobs"
