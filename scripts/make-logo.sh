#!/usr/bin/env bash
# Draws the ZENTU logo: assets/images/logo.svg (still) and assets/images/logo.webp (a two
# second loop: a wave of light runs across the wordmark and the tile's ring glows). The outputs are committed; run this
# again only when the artwork changes. Needs ffmpeg built with librsvg (Debian's) and
# img2webp (Debian package webp).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/assets/images"
frames=48
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# letter_opacity <frame or empty> <letter index 0..4>: a wave of light running across the
# wordmark once per loop; the still logo is fully opaque.
letter_opacity() {
  local frame=$1 k=$2
  if [[ -z $frame ]]; then echo 1; return; fi
  awk -v f="$frame" -v n="$frames" -v k="$k" 'BEGIN{
    pi = 3.14159265; t = f / n; d = t * 1.6 - 0.3 - k * 0.18;
    w = (d > -0.25 && d < 0.25) ? cos(d * 2 * pi) : 0;
    printf "%.3f", 0.55 + 0.45 * w }'
}

# logo_svg <frame number, or empty for the still logo>
logo_svg() {
  local frame=$1
  local o0 o1 o2 o3 o4 glow
  o0=$(letter_opacity "$frame" 0); o1=$(letter_opacity "$frame" 1); o2=$(letter_opacity "$frame" 2)
  o3=$(letter_opacity "$frame" 3); o4=$(letter_opacity "$frame" 4)
  if [[ -z $frame ]]; then glow=0; else
    glow=$(awk -v f="$frame" -v n="$frames" 'BEGIN{printf "%.3f", 0.5 - 0.5 * cos(f / n * 2 * 3.14159265)}')
  fi
  cat <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="336" height="72" viewBox="0 0 336 72">
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#007AFF"/><stop offset="1" stop-color="#64D2FF"/>
    </linearGradient>
    <linearGradient id="word" x1="84" y1="0" x2="332" y2="0" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#9FE2FF"/>
    </linearGradient>
  </defs>
  <rect x="1" y="1" width="70" height="70" rx="19" fill="none" stroke="#64D2FF" stroke-width="2" stroke-opacity="$glow"/>
  <rect x="4" y="4" width="64" height="64" rx="16" fill="url(#tile)"/>
  <g transform="translate(4,4)">
    <path fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"
          d="M13 12 H51 V21 L26 43 H51 V52 H13 V43 L38 21 H13 Z"/>
    <path fill="#FFFFFF" d="M44 27.5 L53 32 L44 36.5 Z" opacity="0.85"/>
  </g>
  <g fill="url(#word)">
    <path fill-opacity="$o0" transform="translate(84,8)" d="M0 0 H40 V10 L13 46 H40 V56 H0 V46 L27 10 H0 Z"/>
    <path fill-opacity="$o1" transform="translate(134,8)" d="M0 0 H38 V10 H11 V23 H34 V33 H11 V46 H38 V56 H0 Z"/>
    <path fill-opacity="$o2" transform="translate(182,8)" d="M0 56 V0 H11 L29 36 V0 H40 V56 H29 L11 20 V56 Z"/>
    <path fill-opacity="$o3" transform="translate(232,8)" d="M0 0 H40 V10 H25.5 V56 H14.5 V10 H0 Z"/>
    <path fill-opacity="$o4" transform="translate(282,8)" d="M0 0 H11 V38 C11 44 15 46 20 46 C25 46 29 44 29 38 V0 H40 V38 C40 50 32 56 20 56 C8 56 0 50 0 38 Z"/>
  </g>
</svg>
SVG
}

logo_svg "" >"$out/logo.svg"
for i in $(seq 0 $((frames - 1))); do
  logo_svg "$i" >"$work/$(printf 'frame%03d.svg' "$i")"
done
# SVG frames -> PNG at twice the size -> an animated WebP (42 ms a frame, endless loop).
for svg in "$work"/frame*.svg; do
  ffmpeg -hide_banner -loglevel error -y -c:v librsvg -i "$svg" -vf "scale=672:144:flags=lanczos" \
    -frames:v 1 "${svg%.svg}.png"
done
img2webp -loop 0 -lossy -q 85 -d 42 "$work"/frame*.png -o "$out/logo.webp" >/dev/null
echo "Wrote $out/logo.svg and $out/logo.webp"
