#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test ZENTU.
# Does nothing when everything is already present; runs apt-get update first otherwise.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang-format clang-tidy ccache
  # the fuzz targets: Clang with libFuzzer and the sanitizer runtimes; python3 for the seeds
  clang-14 libclang-rt-14-dev python3
  # Qt 6.4 and the QML modules the app imports (qt6-declarative-dev pulls in none)
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-5compat-dev qt6-image-formats-plugins qt6-l10n-tools
  qml6-module-qtquick qml6-module-qtqml-workerscript qml6-module-qtquick-window
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qt5compat-graphicaleffects qml6-module-qtquick-shapes qml6-module-qttest
  qml6-module-qtqml-models qml6-module-qtqml
  # libraries
  libmpv-dev nlohmann-json3-dev libcpp-httplib-dev libssl-dev qtkeychain-qt6-dev
  qcoro-qt6-dev libqrencode-dev libsqlite3-dev libsecret-1-0 libpng-dev
  # media, fonts
  ffmpeg fonts-inter
  # load generator for the devserver benchmark
  wrk
  # the mpv command-line player, the reference of the player benchmark
  mpv
  # headless display, window manager, credential store for tests
  xvfb xauth libgl1-mesa-dri openbox xdotool wmctrl x11-utils gnome-keyring dbus dbus-x11
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
