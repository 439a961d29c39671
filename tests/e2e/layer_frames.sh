# While a cascade changes the still layer again and again (pieces landing, bursting, waffles
# breaking), every frame the window shows is the frame drawn without any layer: the two-rainbow
# cascade of the debug level, played by the bot on its fixed 1/60 s clock, each painted frame read
# back from the window itself (--window-shots), against --redraw-every-frame. Drawn into a texture,
# the layer rounds some edge pixels one level apart from the window, and a handful of pixels of a
# part drawn again come out a little differently (five at most in a frame); a part of the layer
# left stale, drawn over twice or drawn in the wrong order differs in far more.
source "$(dirname "$0")/lib.bash"
write_cascade_level "$out/cascade.json"
# The bot swaps the rainbows at about 2.5 s; the heaviest waves follow within a second and a half.
printf 'wait 4.2\nquit\n' >"$out/cascade.txt"

cat >"$out/run.sh" <<RUN
set -e
for mode in layer whole; do
  flag=""
  [ "\$mode" = whole ] && flag=--redraw-every-frame
  mkdir -p "$out/\$mode"
  "$exe" \$flag --window-shots "$out/\$mode" --seed 4 --data-dir "$out/data-\$mode" \
    --level-file "$out/cascade.json" --autoplay --script "$out/cascade.txt" 2>"$out/\$mode.log"
done
RUN
virtual_display 720x1280 bash "$out/run.sh" || fail "the run failed: $(cat "$out"/*.log)"

python3 - "$here" "$out" <<'CHECK' || fail "the still layer changed what the window shows"
import glob, os, sys
sys.path.insert(0, sys.argv[1])
from png_check import read_png
out = sys.argv[2]

def compare(name):
    """Pixels that differ between the two runs' frame, those more than a level apart, and by how much."""
    _, _, bpp, a = read_png(f"{out}/layer/{name}")
    _, _, _, b = read_png(f"{out}/whole/{name}")
    count = far = worst = 0
    for row_a, row_b in zip(a, b):
        if row_a == row_b:
            continue
        for x in range(0, len(row_a), bpp):
            if row_a[x:x + 3] != row_b[x:x + 3]:
                apart = max(abs(p - q) for p, q in zip(row_a[x:x + 3], row_b[x:x + 3]))
                count += 1
                far += apart > 1
                worst = max(worst, apart)
    return count, far, worst

# Frames the layer run left unpainted showed the frame before, unchanged: only painted ones count.
names = sorted(set(map(os.path.basename, glob.glob(f"{out}/layer/frame-*.png"))) &
               set(map(os.path.basename, glob.glob(f"{out}/whole/frame-*.png"))))
if len(names) < 150:
    sys.exit(f"only {len(names)} frames were painted in both runs")
for name in names:
    count, far, worst = compare(name)
    if far > 20 or count > 1000:
        sys.exit(f"{name} differs in {count} pixels, {far} of them by more than a level (up to {worst})")
print(f"{len(names)} frames compared")
CHECK
