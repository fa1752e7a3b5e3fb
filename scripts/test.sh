#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite headless
# (Xvfb + openbox + a private D-Bus session with a credential store), ending with CTest's
# summary. Screenshots land in build/test/screenshots.
#
# Steps: formatting check, build, then every test of the normal build. With
# ZENTU_FULL_CHECKS=1 also clang-tidy and the unit and integration tests under
# AddressSanitizer + UndefinedBehaviorSanitizer (advisory until the code is clean under
# them; ZENTU_STRICT_CHECKS=1 makes their findings fatal).
#
#   scripts/test.sh
#   ZENTU_FULL_CHECKS=1 scripts/test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

step() { printf '\n==== %s\n' "$*"; }

step "Dependencies"
scripts/install-deps.sh

step "Formatting"
scripts/format.sh --check

jobs=$(nproc)
step "Build (build/test)"
cmake --preset debian-test
cmake --build --preset debian-test -j "$jobs"

# clang-tidy and the sanitizer pass report their findings but do not fail the run yet:
# the code is still being brought clean under them. They run on request only, so that the
# default run stays well inside the CI time budget.
advisory() {
  if "$@"; then return 0; fi
  if [[ -n ${ZENTU_STRICT_CHECKS:-} ]]; then exit 1; fi
  echo "(advisory step failed: $*; see above)"
}

if [[ -n ${ZENTU_FULL_CHECKS:-}${ZENTU_STRICT_CHECKS:-} ]]; then
  step "clang-tidy"
  advisory timeout 1200 scripts/check-tidy.sh build/test
fi

if [[ -n ${ZENTU_FULL_CHECKS:-}${ZENTU_STRICT_CHECKS:-} ]]; then
  step "Sanitizers (build/asan): unit and integration tests"
  sanitizer_pass() {
    cmake --preset debian-asan &&
      cmake --build --preset debian-asan -j "$jobs" &&
      timeout 1500 scripts/with-test-session.sh ctest --preset debian-asan -j "$jobs"
  }
  advisory sanitizer_pass
fi

# Last, so that the run ends with this summary. The display tests take turns
# (RESOURCE_LOCK); the rest run side by side.
step "Tests (build/test)"
scripts/with-test-session.sh ctest --preset debian-test -j "$jobs"
