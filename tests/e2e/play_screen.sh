# The play screen: --level-file opens a designer's document, --level 999 the debug level.
source "$(dirname "$0")/lib.bash"
python3 - "$out/7.json" <<'LEVEL'
import json, sys
rows, cols = 7, 6
cells = rows * cols
json.dump({
    "width": cols, "height": rows,
    "tilesets": [{"tiles": {"0": {"image": "t/light_tile.png"}, "1": {"image": "t/random_item.png"},
                            "2": {"image": "t/dark_tile.png"}}}],
    "layers": [{"name": "tile_layer", "data": [1 if (k // cols + k % cols) % 2 == 0 else 3 for k in range(cells)]},
               {"name": "item_layer", "data": [2] * cells}],
    "properties": {"donuts": "1,1,1,1,1,1", "donuts_weight": "1,1,1,1,1,1", "moves": "20",
                   "target_1": "1,10", "target_2": "", "target_3": "", "target_4": "",
                   "score_1_star": "100", "score_2_star": "200", "score_3_star": "300",
                   "target_text": "Clear donuts"}}, open(sys.argv[1], "w"))
LEVEL
on_screen --data-dir "$out/data" --seed 5 --level-file "$out/7.json" --frames 40 --screenshot "$out/board.png" \
  2>"$out/log.txt" || fail "the game failed: $(cat "$out/log.txt")"
grep -qx "Screen Play" "$out/log.txt" || fail "the play screen never showed: $(cat "$out/log.txt")"
if grep -q "Can not load level data" "$out/log.txt"; then fail "the board asked for another level"; fi
png check "$out/board.png" 200

# The debug level opens directly and shows its whole board.
on_screen --data-dir "$out/data" --seed 5 --level 999 --frames 5 --screenshot "$out/level999.png" \
  2>"$out/log999.txt" || fail "--level 999 failed: $(cat "$out/log999.txt")"
grep -qx "Screen Play" "$out/log999.txt" || fail "--level 999 never showed the play screen"
png check "$out/level999.png" 400

# The bot plays a level to its end, headless, through the same pointer path as a player.
env -u DISPLAY "$exe" --headless --autoplay --level 1 --seed 4 --data-dir "$out/data" --frames 6000 \
  2>"$out/autoplay.txt" || fail "--autoplay failed: $(cat "$out/autoplay.txt")"
grep -qE "^Autoplay: (won|lost) " "$out/autoplay.txt" || fail "the bot did not finish level 1: $(cat "$out/autoplay.txt")"
