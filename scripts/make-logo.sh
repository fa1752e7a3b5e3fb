#!/usr/bin/env bash
# Draws the ZENTU logo: assets/images/logo.svg (still) and assets/images/logo.webp (a two
# second loop of a light sweeping across the wordmark). The outputs are committed; run this
# again only when the artwork changes. Needs ffmpeg built with librsvg and libwebp (Debian's).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/assets/images"
frames=48
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# logo_svg <shine position in 0..1, or empty for none>
logo_svg() {
  local shine=$1 stops
  if [[ -z $shine ]]; then
    stops='<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#64D2FF"/>'
  else
    local a b c
    a=$(awk -v s="$shine" 'BEGIN{printf "%.3f", s-0.12}')
    b=$(awk -v s="$shine" 'BEGIN{printf "%.3f", s}')
    c=$(awk -v s="$shine" 'BEGIN{printf "%.3f", s+0.12}')
    stops="<stop offset=\"0\" stop-color=\"#FFFFFF\"/><stop offset=\"$a\" stop-color=\"#CFEFFF\"/><stop offset=\"$b\" stop-color=\"#FFFFFF\"/><stop offset=\"$c\" stop-color=\"#9FE2FF\"/><stop offset=\"1\" stop-color=\"#64D2FF\"/>"
  fi
  cat <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="336" height="72" viewBox="0 0 336 72">
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#007AFF"/><stop offset="1" stop-color="#64D2FF"/>
    </linearGradient>
    <linearGradient id="word" x1="84" y1="0" x2="332" y2="0" gradientUnits="userSpaceOnUse">
      $stops
    </linearGradient>
  </defs>
  <rect x="4" y="4" width="64" height="64" rx="16" fill="url(#tile)"/>
  <g transform="translate(4,4)">
    <path fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"
          d="M13 12 H51 V21 L26 43 H51 V52 H13 V43 L38 21 H13 Z"/>
    <path fill="#FFFFFF" d="M44 27.5 L53 32 L44 36.5 Z" opacity="0.85"/>
  </g>
  <g fill="url(#word)">
    <path transform="translate(84,8)" d="M0 0 H40 V10 L13 46 H40 V56 H0 V46 L27 10 H0 Z"/>
    <path transform="translate(134,8)" d="M0 0 H38 V10 H11 V23 H34 V33 H11 V46 H38 V56 H0 Z"/>
    <path transform="translate(182,8)" d="M0 56 V0 H11 L29 36 V0 H40 V56 H29 L11 20 V56 Z"/>
    <path transform="translate(232,8)" d="M0 0 H40 V10 H25.5 V56 H14.5 V10 H0 Z"/>
    <path transform="translate(282,8)" d="M0 0 H11 V38 C11 44 15 46 20 46 C25 46 29 44 29 38 V0 H40 V38 C40 50 32 56 20 56 C8 56 0 50 0 38 Z"/>
  </g>
</svg>
SVG
}

logo_svg "" >"$out/logo.svg"
for i in $(seq 0 $((frames - 1))); do
  pos=$(awk -v i="$i" -v n="$frames" 'BEGIN{printf "%.3f", -0.3 + 1.6 * i / n}')
  logo_svg "$pos" >"$work/$(printf 'frame%03d.svg' "$i")"
done
ffmpeg -hide_banner -loglevel error -y -framerate 24 -c:v librsvg -i "$work/frame%03d.svg" \
  -vf "scale=672:144:flags=lanczos,format=yuva420p" -c:v libwebp_anim -lossless 0 -quality 90 \
  -loop 0 "$out/logo.webp"
echo "Wrote $out/logo.svg and $out/logo.webp"
