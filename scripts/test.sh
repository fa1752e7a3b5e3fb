#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every check, headless (Xvfb + openbox
# + a private D-Bus session with a credential store), ending with CTest's summary.
# Screenshots land in build/test/screenshots.
#
# Steps, each of which fails the run on any finding:
#   1. formatting (clang-format, qmlformat)
#   2. one build, build/test, instrumented with AddressSanitizer + UndefinedBehaviorSanitizer
#   3. clang-tidy over our sources, with that build's compile commands
#   4. a short fuzzing run: each libFuzzer target for 10 s (build/fuzz; scripts/fuzz.sh)
#   5. the whole test suite from that build: a sanitizer report fails its test
# A clang-tidy finding does not keep the tests from running; the run fails at the end.
#
#   scripts/test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

step() { printf '\n==== %s  (%ds)\n' "$*" "$SECONDS"; }

step "Dependencies"
scripts/install-deps.sh

step "Formatting"
scripts/format.sh --check

jobs=$(nproc)
step "Build (build/test, ASan + UBSan)"
cmake --preset debian-test
cmake --build --preset debian-test -j "$jobs"

step "clang-tidy"
tidy=ok
scripts/check-tidy.sh build/test || tidy=failed

# Each target for a fixed 10 s from the tests' fixtures: about a minute for all six, plus
# their build (ccache keeps it short on a machine that has built before).
step "Fuzzing (build/fuzz, 10 s a target)"
fuzz=ok
scripts/fuzz.sh --seconds 10 || fuzz=failed

# Last, so that the run ends with this summary. The display tests take turns
# (RESOURCE_LOCK); the rest run side by side.
step "Tests (build/test)"
tests=ok
scripts/with-test-session.sh ctest --preset debian-test -j "$jobs" || tests=failed

step "Done: clang-tidy $tidy, fuzzing $fuzz, tests $tests"
[[ $tidy == ok && $fuzz == ok && $tests == ok ]]
