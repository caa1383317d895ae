#!/usr/bin/env bash
# Renders the launcher icon's PNG sizes from hibimaker.svg (rsvg-convert, from
# librsvg2-bin). The 32 px one is the window icon itself and is not rendered.
# The PNGs are kept in the repository so that building needs no renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" hibimaker.svg -o "hibimaker-$size.png"
done
