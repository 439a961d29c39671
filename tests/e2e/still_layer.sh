# The still layer (the bottom sorting layers drawn once and reused) never changes a pixel: the same
# scripted frames, drawn headless with it and with --redraw-every-frame, give identical screenshots,
# also right after a waffle under a cleared line breaks and after the splash gives way to the map.
source "$(dirname "$0")/lib.bash"
# A 5 x 5 board (named so that it plays as the debug level, without a tutorial) without a line whose row 2 lies on waffles; moving the blue at (2, 3) left clears
# b b b over the waffles of columns 0 to 2.
python3 - "$out/waffles.json" <<'LEVEL'
import json, sys
names = ["light_tile", "blue", "green", "orange", "purple", "red", "yellow", "waffle_1"]
letters = {"b": 2, "g": 3, "o": 4, "p": 5, "r": 6, "y": 7}
rows = ["b g r y p", "g r y p b", "b b g b y", "y p b g r", "p y r r g"]
items = [letters[c] for row in rows for c in row.split()]
waffles = [0] * 25
for j in range(5):
    waffles[2 * 5 + j] = 8
json.dump({
    "width": 5, "height": 5,
    "tilesets": [{"tiles": {str(k): {"image": f"tiles/{n}.png"} for k, n in enumerate(names)}}],
    "layers": [{"name": "tile_layer", "data": [1] * 25}, {"name": "waffle_layer", "data": waffles},
               {"name": "item_layer", "data": items}],
    "properties": {"donuts": "1,1,1,1,1,1", "donuts_weight": "1,1,1,1,1,1", "moves": "20",
                   "target_1": "4,5", "target_2": "", "target_3": "", "target_4": "",
                   "score_1_star": "1000", "score_2_star": "2000", "score_3_star": "3000",
                   "target_text": "Break the waffles"}}, open(sys.argv[1], "w"))
LEVEL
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
[ "$count" -eq 60 ] || fail "expected 60 screenshots, found $count"

# The frames show the changes the layer has to follow: the waffles under the line are gone, and the
# map replaced the splash.
half=$(python3 -c "print(round($cell * 0.45))")
read -r x y < <(at 2 0)
changed=$(png region "$out/layer/still-01.png" "$out/layer/swap-30.png" $((x - half)) $((y + half - 6)) $((2 * half)) 6)
python3 -c "import sys; sys.exit(0 if $changed > 0.3 else 1)" || fail "the waffle under (2, 0) did not break ($changed)"
png differ "$out/layer/splash-01.png" "$out/layer/map-04.png" 0.3 || fail "the map did not replace the splash"
