#!/usr/bin/env bash
# Lays out the files the browser build packs (`make web`): bash stage_data.sh HOST_GENERATED OUT
#   OUT/assets     the game's assets without their SVG sources and the Tiled project
#   OUT/generated  the synthesised sounds and music as generated, and every SVG picture as the PNG
#                  the host build exported at its drawn size, at the picture's own resource path
#   OUT/usr/share/fonts  the display font, where the game looks for fonts
set -euo pipefail
generated="$(realpath -m "$1")"
out="$(realpath -m "$2")"
here="$(cd "$(dirname "$0")/../.." && pwd)"
for need in "$generated/Sounds" "$generated/Music" "$generated/Raster/Sprites"; do
  [ -d "$need" ] || { echo "stage_data.sh: $need is missing: build the host's generated_assets first" >&2; exit 1; }
done
final="$out"
out="$final.new"
rm -rf "$out"
mkdir -p "$out/assets" "$out/generated"
(cd "$here/assets" && find . -type f ! -name '*.svg' ! -name '*.md' ! -path './Tiled/*' -print0 |
  xargs -0 cp --parents -t "$out/assets")
cp -r "$generated/Sounds" "$generated/Music" "$out/generated/"
cp -r "$generated/Raster/Sprites" "$out/generated/"
# The same faces the desktop game prefers, found where Debian installs them.
fonts=0
for face in Comfortaa-Bold.ttf Comfortaa-Regular.ttf DejaVuSans-Bold.ttf DejaVuSans.ttf; do
  file=$(find /usr/share/fonts -name "$face" -print -quit)
  [ -n "$file" ] || continue
  mkdir -p "$out$(dirname "$file")"
  cp "$file" "$out$file"
  fonts=$((fonts + 1))
  # One face of each weight is enough: Comfortaa when it is there.
  [[ "$face" == Comfortaa-Regular.ttf ]] && break
done
[ "$fonts" -gt 0 ] || { echo "stage_data.sh: no font found (install fonts-comfortaa)" >&2; exit 1; }
# The program's link packs the data: the stamp tells it when the layout changed, so that an
# unchanged one links nothing again.
if [ -d "$final" ] && [ -f "$final.stamp" ] && diff -rq "$out" "$final" >/dev/null; then
  rm -rf "$out"
else
  rm -rf "$final"
  mv "$out" "$final"
  touch "$final.stamp"
fi
