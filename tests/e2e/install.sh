#!/usr/bin/env bash
# The installed game runs from anywhere with the data it was installed with.
source "$(dirname "$0")/lib.bash"
build="$(dirname "$exe")"
prefix="$out/prefix"
cmake --install "$build" --prefix "$prefix" >"$out/install.log" || fail "cmake --install failed"

for f in bin/sprinkles bin/sprinkles-lab share/applications/sprinkles.desktop share/metainfo/sprinkles.metainfo.xml \
  share/icons/hicolor/scalable/apps/sprinkles.svg share/icons/hicolor/48x48/apps/sprinkles.png \
  share/sprinkles/assets/Levels/1.json share/sprinkles/generated/Sounds/buttonClick.wav; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
grep -q '^Exec=sprinkles$' "$prefix/share/applications/sprinkles.desktop" || fail "desktop entry has no Exec"

mkdir -p "$out/elsewhere"
cd "$out/elsewhere"
env -u SPRINKLES_ASSETS "$prefix/bin/sprinkles" --headless --frames 60 --data-dir "$out/data" \
  --screenshot shot.png >"$out/run.log" 2>&1 || fail "the installed game did not run: $(tail -3 "$out/run.log")"
grep -q "Resources from $prefix/share/sprinkles" "$out/run.log" || fail "the installed game did not read its own data: $(cat "$out/run.log")"
! grep -qi "missing\|Can not load" "$out/run.log" || fail "resources missing: $(grep -i -m3 missing "$out/run.log")"
png check shot.png 50 || fail "the installed game drew no proper screenshot"
env -u SPRINKLES_ASSETS "$prefix/bin/sprinkles-lab" check "$prefix/share/sprinkles/assets/Levels/1.json" >/dev/null ||
  fail "the installed lab cannot check a level"
echo "installed and ran from $prefix"
