# A scripted swipe in the window swaps two pieces into a line: the line clears, the pieces above
# fall and new ones come in, while the column beside it stays as it was.
source "$(dirname "$0")/lib.bash"
# A 5 x 5 board of fixed pieces without a line; moving the blue at (2, 3) left makes b b b in row 2.
# The file takes the number of a level without a tutorial, so no step covers the board.
python3 - "$out/8.json" <<'LEVEL'
import json, sys
names = ["light_tile", "blue", "green", "orange", "purple", "red", "yellow"]
letters = {"b": 2, "g": 3, "o": 4, "p": 5, "r": 6, "y": 7}
rows = ["b g r y p", "g r y p b", "b b g b y", "y p b g r", "p y r r g"]
items = [letters[c] for row in rows for c in row.split()]
json.dump({
    "width": 5, "height": 5,
    "tilesets": [{"tiles": {str(k): {"image": f"tiles/{n}.png"} for k, n in enumerate(names)}}],
    "layers": [{"name": "tile_layer", "data": [1] * 25}, {"name": "item_layer", "data": items}],
    "properties": {"donuts": "1,1,1,1,1,1", "donuts_weight": "1,1,1,1,1,1", "moves": "20",
                   "target_1": "1,500", "target_2": "", "target_3": "", "target_4": "",
                   "score_1_star": "1000", "score_2_star": "2000", "score_3_star": "3000",
                   "target_text": "Clear donuts"}}, open(sys.argv[1], "w"))
LEVEL
# Boards up to 9 x 9 share one scale: a cell is 0.96 world units of 664 / 8.64 pixels each, and the
# board's centre stands at x 360 and midway in the band between the HUD (26 %) and the booster bar
# (15 %), at y (342.8 + 1078) / 2.
read -r cell cx cy < <(python3 -c "c = 0.96 * 664 / 8.64; print(c, 360, (342.8 + 1078) / 2)")
at() { python3 -c "print(round($cx + ($2 - 2) * $cell), round($cy + ($1 - 2) * $cell))"; }
read -r fx fy < <(at 2 3)
read -r tx ty < <(at 2 2)
cat >"$out/swap.txt" <<SCRIPT
wait 3.5
screenshot $out/before.png
drag $fx $fy $tx $ty 0.3
wait 2
screenshot $out/after.png
quit
SCRIPT
on_screen --data-dir "$out/data" --seed 9 --level-file "$out/8.json" --script "$out/swap.txt" \
  2>"$out/log.txt" || fail "the game failed: $(cat "$out/log.txt")"
png check "$out/before.png" 200
png check "$out/after.png" 200
# The cells of the line (row 2, columns 0 to 2) and the ones above it, where the pieces fell, changed;
# column 4 did not.
half=$(python3 -c "print(round($cell * 0.35))")
for cell_at in "2 0" "2 1" "2 2" "1 0" "1 1" "1 2"; do
  read -r x y < <(at $cell_at)
  changed=$(png region "$out/before.png" "$out/after.png" $((x - half)) $((y - half)) $((2 * half)) $((2 * half)))
  python3 -c "import sys; sys.exit(0 if $changed > 0.2 else 1)" || fail "cell ($cell_at) did not change ($changed)"
done
for i in 0 1 2 3 4; do
  read -r x y < <(at $i 4)
  changed=$(png region "$out/before.png" "$out/after.png" $((x - half)) $((y - half)) $((2 * half)) $((2 * half)))
  python3 -c "import sys; sys.exit(0 if $changed < 0.05 else 1)" || fail "cell ($i 4) changed ($changed)"
done
