#!/usr/bin/env bash
# Renders the icon's PNGs in the sizes desktops look for, after a change of miravel.svg
# (needs rsvg-convert, Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" miravel.svg -o "miravel-$size.png"
done
