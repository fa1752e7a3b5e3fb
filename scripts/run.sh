#!/usr/bin/env bash
# Installs what is missing, builds a Release, starts the local development service in the
# background, opens the app, and stops the service when the app closes.
#
#   scripts/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh

cmake --preset debian
cmake --build --preset debian -j "$(nproc)"

build=build/release
server_pid=""
cleanup() {
  if [[ -n $server_pid ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT INT TERM

if [[ -x $build/devserver/zentu-devserver ]]; then
  log=$(mktemp -t zentu-devserver.XXXXXX)
  "$build/devserver/zentu-devserver" >"$log" 2>&1 &
  server_pid=$!
  # Wait until it listens (it prints the demo token for "Token Directo" first).
  for _ in $(seq 1 200); do
    if grep -qi 'listening' "$log"; then break; fi
    if ! kill -0 "$server_pid" 2>/dev/null; then
      echo "The development service stopped:" >&2
      cat "$log" >&2
      exit 1
    fi
    sleep 0.1
  done
  grep -m1 '^Demo token: ' "$log" || true
  echo "Development service log: $log"
fi

"$build/src/zentu"
