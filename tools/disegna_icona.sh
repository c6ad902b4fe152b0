#!/usr/bin/env bash
# Draws the Windows program's icon, app/risorse/importa_da_olmero_a_varesko.ico:
# an archive (a database cylinder) and the arrow that carries the data into it,
# in the sizes that Windows shows (16 to 48 pixels, and 256 for large views).
# The icon is kept in the tree, so the build needs no drawing tool; run this
# after changing the drawing. Needs ImageMagick (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."

# The drawing on a 256-pixel canvas: the cylinder's body, its top face, the
# two lines that mark the records, and a green arrow in front of it.
convert -size 256x256 xc:none \
  -fill '#1f5fa8' -draw 'roundrectangle 60,52 236,220 12,12' \
  -fill '#1f5fa8' -draw 'ellipse 148,212 88,28 0,180' \
  -fill '#5b9bd5' -draw 'ellipse 148,56 88,28 0,360' \
  -stroke '#dbe8f5' -strokewidth 8 -fill none \
  -draw 'arc 60,88 236,144 0,180' -draw 'arc 60,140 236,196 0,180' \
  -stroke '#ffffff' -strokewidth 6 -fill '#2e9e3e' \
  -draw 'polygon 8,116 72,116 72,80 140,148 72,216 72,180 8,180' \
  -depth 8 -define icon:auto-resize=256,48,32,24,16 \
  app/risorse/importa_da_olmero_a_varesko.ico
