# The window's cached layers follow what changes: after the window is resized, after a waffle under
# a cleared line breaks and after the splash gives way to the map, the screen shows the change.
source "$(dirname "$0")/lib.bash"
python3 "$here/waffle_level.py" "$out/waffles.json"
read -r cell cx cy < <(python3 -c "c = 0.96 * 664 / 8.64; print(c, 360, (342.8 + 1078) / 2)")
at() { python3 -c "print(round($cx + ($2 - 2) * $cell), round($cy + ($1 - 2) * $cell))"; }
read -r fx fy < <(at 2 3)
read -r tx ty < <(at 2 2)
read -r wx wy < <(at 2 0)
printf 'wait 7\ndrag %s %s %s %s 0.3\nwait 5\nquit\n' "$fx" "$fy" "$tx" "$ty" >"$out/board.txt"
printf 'wait 2\ntap 360 900\nwait 4\nquit\n' >"$out/screens.txt"

# Without a window manager the 450 x 800 window sits centred on the 720 x 1280 screen, at (135, 240),
# and keeps its corner when resized. Shots are taken by the clock, well inside the script's pauses.
cat >"$out/run.sh" <<RUN
set -e
await() { for _ in \$(seq 100); do grep -q "\$1" "\$2" && return 0; sleep 0.1; done; return 1; }
"$exe" --ads off --data-dir "$out/data-board" --seed 4 --level-file "$out/waffles.json" \
  --script "$out/board.txt" 2>"$out/board.log" &
game=\$!
await "Screen Play" "$out/board.log"
sleep 3
python3 "$here/x_shot.py" "$out/before.png"
python3 "$here/x_resize.py" 540 960
sleep 1.5
python3 "$here/x_shot.py" "$out/resized.png"
sleep 5
python3 "$here/x_shot.py" "$out/broken.png"
wait \$game
"$exe" --ads off --data-dir "$out/data-screens" --seed 4 --script "$out/screens.txt" 2>"$out/screens.log" &
game=\$!
await "Screen Splash" "$out/screens.log"
sleep 1
python3 "$here/x_shot.py" "$out/splash.png"
await "Screen Map" "$out/screens.log"
sleep 2
python3 "$here/x_shot.py" "$out/map.png"
wait \$game
RUN
virtual_display 720x1280 bash "$out/run.sh" || fail "the run failed: $(cat "$out"/*.log)"

python3 - "$here" "$out" "$wx" "$wy" "$cell" <<'CHECK' || fail "the window did not follow a change"
import sys
sys.path.insert(0, sys.argv[1])
from png_check import read_png
out, wx, wy, cell = sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])

def load(name):
    _, _, bpp, rows = read_png(f"{out}/{name}.png")
    return lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])

def far(a, b):
    return max(abs(p - q) for p, q in zip(a, b)) > 48

def share(count, total):
    return count / max(total, 1)

before, resized, broken = load("before"), load("resized"), load("broken")
# The resized window shows the same board, larger: sampled back at the old size, it matches.
samples = [(x, y) for y in range(0, 800, 4) for x in range(0, 450, 4)]
off = sum(far(before(135 + x, 240 + y), resized(135 + x * 540 // 450, 240 + y * 960 // 800)) for x, y in samples)
if share(off, len(samples)) > 0.1:
    sys.exit(f"after the resize {share(off, len(samples)):.1%} of the board looks different")
# ...and covers the screen where the window has grown.
grown = [(x, y) for y in range(240, 1200, 8) for x in range(590, 675, 4)]
if share(sum(before(x, y) != resized(x, y) for x, y in grown), len(grown)) < 0.5:
    sys.exit("the grown part of the window shows nothing new")
# The waffle under (2, 0) broke: the bottom strip of its cell changed (0.75 window pixels a design pixel).
half = round(cell * 0.45)
strip = [(round(135 + x * 0.75), round(240 + y * 0.75))
         for x in range(round(wx) - half, round(wx) + half, 2) for y in range(round(wy) + half - 6, round(wy) + half)]
if share(sum(far(resized(x, y), broken(x, y)) for x, y in strip), len(strip)) < 0.3:
    sys.exit("the broken waffle still shows")
splash, map_ = load("splash"), load("map")
window = [(x, y) for y in range(240, 1040, 4) for x in range(135, 585, 4)]
if share(sum(far(splash(x, y), map_(x, y)) for x, y in window), len(window)) < 0.3:
    sys.exit("the map did not replace the splash")
print("resize, broken waffle and screen change all shown")
CHECK
