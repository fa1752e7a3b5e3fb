#!/usr/bin/env bash
# Copies the Lucide outline icons the app uses from the npm package lucide-static
# into assets/icons/. Run it after adding a name to ICONS; the SVGs are committed,
# so building never needs npm.
set -euo pipefail
VERSION=1.87.0
ICONS=(
  users link globe
  minus square copy x house film tv sparkles search user log-in log-out play info
  chevron-left chevron-right chevron-down refresh-cw wifi-off plus check star clock
  trash-2 pencil heart list-video settings monitor smartphone tablet laptop qr-code
  key-round clipboard-paste circle-check circle-alert volume-2 volume-x pause
  rotate-ccw rotate-cw maximize minimize picture-in-picture-2 subtitles audio-lines
  gauge skip-forward arrow-left bookmark bookmark-check smile rocket gamepad-2 crown
  ghost cat flame zap music palette moon shield sun circle-play arrow-right eye eye-off
  frown loader-circle
)
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "lucide-static@$VERSION" >/dev/null && tar xzf lucide-static-*.tgz)
mkdir -p "$here/assets/icons"
cp "$work/package/LICENSE" "$here/assets/icons/LICENSE-lucide.txt"
for name in "${ICONS[@]}"; do
  cp "$work/package/icons/$name.svg" "$here/assets/icons/$name.svg"
done
echo "Vendored ${#ICONS[@]} Lucide $VERSION icons."
