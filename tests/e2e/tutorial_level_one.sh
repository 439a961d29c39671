# Level 1's tutorial played in the window by script: the first step darkens the board and holds it
# still, Next shows the taught swap, another swap is refused, the taught one clears a line, and the
# closing note's control ends the tutorial.
source "$(dirname "$0")/lib.bash"
# Level 1 is 9 x 7; boards up to 9 x 9 share one scale: a cell is 0.96 world units of 664 / 8.64
# pixels, the board's centre at x 360 and y (342.8 + 1078) / 2.
read -r cell cx cy < <(python3 -c "print(0.96 * 664 / 8.64, 360, (342.8 + 1078) / 2)")
at() { python3 -c "print(round($cx + ($2 - 4) * $cell), round($cy + ($1 - 3) * $cell))"; }
half=$(python3 -c "print(round($cell * 0.35))")
# Fraction of a cell's pixels that differ between two screenshots.
cell_change() {
  local x y
  read -r x y < <(at "$3" "$4")
  png region "$1" "$2" $((x - half)) $((y - half)) $((2 * half)) $((2 * half))
}
# Mean brightness of a cell in a screenshot.
brightness() {
  local x y
  read -r x y < <(at "$2" "$3")
  python3 -c "
import sys; sys.path.insert(0, '$here')
from png_check import read_png
w, h, bpp, rows = read_png('$1')
vals = [sum(rows[yy][xx * bpp:xx * bpp + 3]) / 3 for yy in range($y - $half, $y + $half) for xx in range($x - $half, $x + $half)]
print(round(sum(vals) / len(vals)))"
}
expect() { python3 -c "import sys; sys.exit(0 if $1 else 1)" || fail "$2"; }

read -r ax ay < <(at 3 0)
read -r bx by < <(at 3 1)
read -r t1x t1y < <(at 0 5)
read -r t2x t2y < <(at 1 5)
read -r ox oy < <(at 1 6)
# The first step's Next sits under its note in the middle of the screen (canvas 140, -33); the closing
# note's OK inside the note over the top bar (canvas 239, 488).
cat >"$out/tutorial.txt" <<SCRIPT
wait 3.4
screenshot $out/step1.png
drag $ax $ay $bx $by 0.3
wait 1
screenshot $out/step1-swipe.png
tap 500 673
wait 0.6
screenshot $out/step2.png
drag $t2x $t2y $ox $oy 0.3
wait 1
screenshot $out/step2-refused.png
drag $t1x $t1y $t2x $t2y 0.3
wait-for "Level 1 Step 3"
wait 1
screenshot $out/step3.png
tap 599 152
wait 0.6
screenshot $out/ended.png
quit
SCRIPT
on_screen --data-dir "$out/data" --seed 5 --level 1 --script "$out/tutorial.txt" \
  2>"$out/log.txt" || fail "the game failed: $(cat "$out/log.txt")"
for shot in step1 step1-swipe step2 step2-refused step3 ended; do
  png check "$out/$shot.png" 200
done

# The first step darkens the board; a swipe on it changes nothing.
dark=$(brightness "$out/step1.png" 3 0)
lit=$(brightness "$out/ended.png" 3 0)
expect "$dark < $lit * 0.6" "step 1 does not darken the board ($dark against $lit)"
for c in "3 0" "3 1"; do
  expect "$(cell_change "$out/step1.png" "$out/step1-swipe.png" $c) < 0.05" "the mask let a swap through at ($c)"
done
# Step 2 lights only the taught cells.
expect "$(brightness "$out/step2.png" 1 5) > $(brightness "$out/step2.png" 1 6) * 1.4" "step 2 does not light the taught cells"
# Dragging the taught piece's neighbour sideways is refused.
for c in "1 5" "1 6"; do
  expect "$(cell_change "$out/step2.png" "$out/step2-refused.png" $c) < 0.05" "a swap other than the taught one moved ($c)"
done
# The taught swap lines up three blues in row 1: they clear and the orange and purple above fall in.
# (Node 14 gets back the green the swap lifted, so it may look as before.)
for c in "1 3" "1 4"; do
  expect "$(cell_change "$out/step2-refused.png" "$out/step3.png" $c) > 0.2" "the taught swap did not clear ($c)"
done
# The closing note's control ends the tutorial: the note over the top bar is gone.
gone=$(png region "$out/step3.png" "$out/ended.png" 120 110 300 80)
expect "$gone > 0.2" "the note stayed after its control ($gone)"
