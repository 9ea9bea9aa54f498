#!/usr/bin/env bash
# Renders packaging/icons/tagfeger.svg into the PNG sizes the desktop's icon theme asks for.
# Run after editing the drawing and commit the PNGs; the build only copies them, so it needs no
# SVG renderer. Needs rsvg-convert (Debian: librsvg2-bin). 32 pixels is the window's own
# hand-drawn icon (ui/images/tagfeger.png), sharper at that size than a rendering.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 22 24 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" tagfeger.svg --output "tagfeger-$size.png"
done
