# --screenshot writes the 720 x 1280 design canvas, in a window and headless (no display at all).
source "$(dirname "$0")/lib.bash"
on_screen --data-dir "$out/data" --frames 30 --screenshot "$out/window.png" 2>"$out/window.log" ||
  fail "windowed run failed: $(cat "$out/window.log")"
png check "$out/window.png"
env -u DISPLAY "$exe" --headless --data-dir "$out/data" --frames 30 --screenshot "$out/headless.png" \
  2>"$out/headless.log" || fail "headless run failed: $(cat "$out/headless.log")"
png check "$out/headless.png"
# The splash's sky is at the top in both.
for shot in window headless; do
  read -r r g b < <(png pixel "$out/$shot.png" 360 20)
  [ "$b" -gt "$r" ] || fail "$shot.png: the top of the splash is not sky blue ($r $g $b)"
done
