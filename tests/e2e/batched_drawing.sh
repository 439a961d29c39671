# Drawing runs of pictures with one call each, and drawing the still layer again only where it
# changed, change no pixel a player could see. The window's own renderer (Mesa's OpenGL on the
# virtual display) draws the same frames with --unbatched and without: the two-rainbow cascade of
# the debug level, played by the bot on its fixed 1/60 s clock so that both runs show the same
# frames, shot through the window's renderer; and a still board, before and after a move that
# breaks waffles under the layer, read back from the real window, also with --redraw-every-frame
# (no layer at all). Still pictures come out identical; a turned copy (a spinning spark) is placed
# by our arithmetic instead of OpenGL's matrices, so a few of its edge pixels may round one level
# apart, and no more.
source "$(dirname "$0")/lib.bash"
python3 "$here/waffle_level.py" "$out/waffles.json"
write_cascade_level "$out/cascade.json"

for mode in batched unbatched; do
  mkdir -p "$out/$mode"
  {
    # The bot swaps the rainbows at about 2.5 s.
    echo "wait 2.2"
    for k in $(seq -w 1 16); do
      echo "screenshot $out/$mode/cascade-$k.png"
      echo "wait 0.1"
    done
    echo "quit"
  } >"$out/$mode-cascade.txt"
done

mkdir -p "$out/whole"
read -r fx fy tx ty < <(python3 -c "c = 0.96 * 664 / 8.64; y = (342.8 + 1078) / 2; print(round(360 + c), round(y), 360, round(y))")
# The move comes late enough that the board's shot is taken before it, even on a busy machine.
printf 'wait 9\ndrag %s %s %s %s 0.3\nwait 8\nquit\n' "$fx" "$fy" "$tx" "$ty" >"$out/board.txt"

cat >"$out/run.sh" <<RUN
set -e
await() { for _ in \$(seq 100); do grep -q "\$1" "\$2" && return 0; sleep 0.1; done; return 1; }
# Reads the screen once it holds still: two reads a moment apart that are the same.
still_shot() {
  for _ in \$(seq 12); do
    python3 "$here/x_shot.py" "\$1.a.png"
    sleep 0.3
    python3 "$here/x_shot.py" "\$1.b.png"
    cmp -s "\$1.a.png" "\$1.b.png" && mv "\$1.a.png" "\$1" && return 0
  done
  return 1
}
for mode in batched unbatched whole; do
  flag=""
  [ "\$mode" = unbatched ] && flag=--unbatched
  [ "\$mode" = whole ] && flag=--redraw-every-frame
  [ "\$mode" = whole ] || "$exe" \$flag --frame-stats --ads off --seed 4 --data-dir "$out/data-\$mode-cascade" \
    --level-file "$out/cascade.json" --autoplay --script "$out/\$mode-cascade.txt" 2>"$out/\$mode-cascade.log"
  start=\$(date +%s.%N)
  "$exe" \$flag --ads off --seed 4 --data-dir "$out/data-\$mode-board" --level-file "$out/waffles.json" \
    --script "$out/board.txt" 2>"$out/\$mode-board.log" &
  game=\$!
  await "Screen Play" "$out/\$mode-board.log"
  sleep 2
  still_shot "$out/\$mode/board.png"
  # A shot that ended after the move began may show the move: say so rather than a false difference.
  python3 -c "import sys, time; sys.exit(time.time() - \$start > 8.5)" || { echo "the board's shot came after the move" >&2; exit 1; }
  # The move starts 9 s after the start and has broken the waffles 3 s later.
  sleep \$(python3 -c "import time; print(max(0, \$start + 12.5 - time.time()))")
  still_shot "$out/\$mode/broken.png"
  wait \$game
done
RUN
virtual_display 720x1280 bash "$out/run.sh" || fail "the run failed: $(cat "$out"/*.log)"

python3 - "$here" "$out" <<'CHECK' || fail "batched drawing changed the picture"
import glob, os, re, sys
sys.path.insert(0, sys.argv[1])
from png_check import read_png
out = sys.argv[2]

# The score bar's fill stops where the last frame of its slide left it, which depends on how long
# the window's frames took; its strip (window pixels) is left out of the window's shots.
BAR = (135 + 0.625 * 230, 240 + 0.625 * 110, 135 + 0.625 * 660, 240 + 0.625 * 165)

def compare(name, other="unbatched", skip_bar=False):
    """Pixels that differ between two runs' shots, and by how many levels at most."""
    _, _, bpp, a = read_png(f"{out}/batched/{name}")
    _, _, _, b = read_png(f"{out}/{other}/{name}")
    count = worst = 0
    for y, (row_a, row_b) in enumerate(zip(a, b)):
        if skip_bar and BAR[1] <= y <= BAR[3]:
            x0, x1 = int(BAR[0]) * bpp, (int(BAR[2]) + 1) * bpp
            row_a, row_b = row_a[:x0] + row_a[x1:], row_b[:x0] + row_b[x1:]
        if row_a == row_b:
            continue
        for p, q in zip(row_a, row_b):
            if p != q:
                worst = max(worst, abs(p - q))
        count += sum(row_a[x:x + 3] != row_b[x:x + 3] for x in range(0, len(row_a), bpp))
    return count, worst

def most_draw_calls(mode):
    calls = [int(m.group(1)) for line in open(f"{out}/{mode}-cascade.log")
             if (m := re.search(r"skipped a second; (\d+) draw calls", line))]
    return max(calls, default=0)

for other in ("unbatched", "whole"):
    for name in ("board.png", "broken.png"):
        count, worst = compare(name, other, skip_bar=True)
        if count:
            sys.exit(f"the window's {name} differs from the {other} one in {count} pixels (by up to {worst})")
shots = sorted(os.path.basename(p) for p in glob.glob(f"{out}/batched/cascade-*.png"))
if len(shots) != 16:
    sys.exit(f"expected 16 cascade shots, found {len(shots)}")
total = 0
for name in shots:
    count, worst = compare(name)
    # A thousandth of the screen, one level apart: the rounding of turned sparks' edges.
    if worst > 1 or count > 921:
        sys.exit(f"{name} differs in {count} pixels, by up to {worst} levels")
    total += count
# The comparison means something only when the cascade shows and the calls really were fewer.
_, _, bpp, first = read_png(f"{out}/batched/{shots[0]}")
_, _, _, burst = read_png(f"{out}/batched/{shots[-1]}")
changed = sum(r != s for r, s in zip(first, burst))
if changed < 200:
    sys.exit(f"the cascade did not show (only {changed} rows changed)")
batched, unbatched = most_draw_calls("batched"), most_draw_calls("unbatched")
if not (0 < batched * 3 < unbatched):
    sys.exit(f"batching did not cut the draw calls: {batched} against {unbatched} a frame")
print(f"identical still shots; {total} cascade pixels one level apart over {len(shots)} shots; "
      f"at most {batched} draw calls a frame against {unbatched}")
CHECK
