# The still layer (what stays the same drawn once and reused: the board's tiles and waffles, the
# HUD's plates under their changing numbers, the map's road and buttons under the bobbing avatar)
# never changes a pixel: the same scripted frames, drawn headless with it and with
# --redraw-every-frame, give identical screenshots, also right after a waffle under a cleared line
# breaks, while the HUD counts the move, after the splash gives way to the map and while the map
# scrolls.
source "$(dirname "$0")/lib.bash"
python3 "$here/waffle_level.py" "$out/waffles.json"
read -r cell cx cy < <(python3 -c "c = 0.96 * 664 / 8.64; print(c, 360, (342.8 + 1078) / 2)")
at() { python3 -c "print(round($cx + ($2 - 2) * $cell), round($cy + ($1 - 2) * $cell))"; }
read -r fx fy < <(at 2 3)
read -r tx ty < <(at 2 2)

# Screenshots a tenth of a second apart: each is a paint, so the layer is built, used and rebuilt.
burst() {
  local name="$1" count="$2"
  for k in $(seq 1 "$count"); do
    printf 'screenshot SHOTS/%s-%02d.png\n' "$name" "$k"
    echo "wait 0.1"
  done
}
{
  echo "wait 3.2"
  burst still 6
  echo "drag $fx $fy $tx $ty 0.3"
  burst swap 30
  echo "quit"
} >"$out/board.txt"
{
  echo "wait 0.5"
  burst splash 4
  echo "tap 360 900"
  burst fade 16
  echo "wait 1"
  burst map 4
  echo "wheel 2 360 700"
  burst scroll 10
  echo "quit"
} >"$out/screens.txt"

for mode in layer whole; do
  mkdir -p "$out/$mode"
  flag=()
  [ "$mode" = whole ] && flag=(--redraw-every-frame)
  for script in board screens; do
    sed "s#SHOTS#$out/$mode#" "$out/$script.txt" >"$out/$mode-$script.txt"
  done
  "$exe" --headless "${flag[@]}" --data-dir "$out/data-$mode-board" --seed 4 --level-file "$out/waffles.json" \
    --script "$out/$mode-board.txt" 2>"$out/$mode-board.log" || fail "the board run failed: $(cat "$out/$mode-board.log")"
  "$exe" --headless "${flag[@]}" --data-dir "$out/data-$mode-screens" --seed 4 \
    --script "$out/$mode-screens.txt" 2>"$out/$mode-screens.log" || fail "the screens run failed: $(cat "$out/$mode-screens.log")"
done

count=0
for shot in "$out"/whole/*.png; do
  name=$(basename "$shot")
  cmp -s "$shot" "$out/layer/$name" || fail "$name differs with the still layer"
  count=$((count + 1))
done
[ "$count" -eq 70 ] || fail "expected 70 screenshots, found $count"

# The frames show the changes the layer has to follow: the waffles under the line are gone, and the
# map replaced the splash.
half=$(python3 -c "print(round($cell * 0.45))")
read -r x y < <(at 2 0)
changed=$(png region "$out/layer/still-01.png" "$out/layer/swap-30.png" $((x - half)) $((y + half - 6)) $((2 * half)) 6)
python3 -c "import sys; sys.exit(0 if $changed > 0.3 else 1)" || fail "the waffle under (2, 0) did not break ($changed)"
png differ "$out/layer/splash-01.png" "$out/layer/map-04.png" 0.3 || fail "the map did not replace the splash"
png differ "$out/layer/map-04.png" "$out/layer/scroll-10.png" 0.1 || fail "the map did not scroll"
