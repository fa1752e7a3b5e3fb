#!/usr/bin/env bash
# Runs a command inside the headless session the tests need: an Xvfb display (llvmpipe
# OpenGL, so blur, shadows and video are really drawn), the openbox window manager
# (maximise, minimum size and window moves only work with one), a private D-Bus session
# and an unlocked gnome-keyring as the credential store. Everything started here is
# stopped when the command ends.
#
#   scripts/with-test-session.sh <command> [args...]
set -euo pipefail

if [[ -z "${ZENTU_IN_DBUS_SESSION:-}" ]]; then
  export ZENTU_IN_DBUS_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi

workdir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# A free display number.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$workdir/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 1 100); do
  [[ -e /tmp/.X11-unix/X$display ]] && break
  sleep 0.05
done

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
pids+=($!)
# Give the window manager a moment to take the screen before windows appear.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

export XDG_RUNTIME_DIR="$workdir/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export HOME_FOR_KEYRING="$workdir/home"
mkdir -p "$HOME_FOR_KEYRING"
if command -v gnome-keyring-daemon >/dev/null; then
  eval "$(echo -n zentu-test | HOME="$HOME_FOR_KEYRING" gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)" || true
  export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
fi

"$@"
