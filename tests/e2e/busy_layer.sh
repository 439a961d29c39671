# The still layer through the two-rainbow cascade of the debug level: while a thousand sparks move,
# the window changes the layer as little as it can (pieces that came to rest join it later), and
# once the bursts are over it again saves drawing the board much as before the swap. The bot
# plays on its fixed 1/60 s clock, so a run with the layer and one with --redraw-every-frame paint
# the same frames, second by second; the pixels the layer saves are the covered pixels between them.
# (That the cascade's frames show the same pixels as without the layer: layer_frames.sh.)
source "$(dirname "$0")/lib.bash"
write_cascade_level "$out/cascade.json"
# The bot swaps the rainbows at about 2.5 s and plays on; the bursts are over within a few seconds.
printf 'wait 13\nquit\n' >"$out/cascade.txt"

cat >"$out/run.sh" <<RUN
set -e
for mode in layer whole; do
  flag=""
  [ "\$mode" = whole ] && flag=--redraw-every-frame
  "$exe" \$flag --frame-stats --seed 4 --data-dir "$out/data-\$mode" --level-file "$out/cascade.json" \
    --autoplay --script "$out/cascade.txt" 2>"$out/\$mode.log"
done
RUN
virtual_display 720x1280 bash "$out/run.sh" || fail "the run failed: $(cat "$out"/*.log)"

python3 - "$out" <<'CHECK' || fail "the still layer did not come back after the cascade"
import re, sys

def seconds(mode):
    """Covered Mpx of a presented frame, a second at a time (None for a second that presented none)."""
    text = open(f"{sys.argv[1]}/{mode}.log").read()
    return [float(m[2]) if int(m[1]) else None for m in
            re.finditer(r"Frame stats: (\d+) presented, \d+ skipped a second; \d+ draw calls and ([\d.]+) Mpx", text)]

layer, whole = seconds("layer"), seconds("whole")
if min(len(layer), len(whole)) < 12:
    sys.exit(f"only {len(layer)} and {len(whole)} seconds of frame stats")

def saved(span):
    pairs = [(w - l) for l, w in zip(layer[span], whole[span]) if l is not None and w is not None]
    if not pairs:
        sys.exit("no frames presented in a second compared")
    return sum(pairs) / len(pairs)

before, after = saved(slice(1, 2)), saved(slice(9, 12))
print(f"Mpx a frame the layer saves: {before:.2f} before the swap, {after:.2f} after the cascade")
if before < 0.3:
    sys.exit("the layer saved next to nothing before the swap: nothing to compare with")
# The cascade broke waffles and moved pieces, so the layer holds somewhat less than before the swap
# (about three quarters of its saving); a layer that took no piece back holds a third of it.
if after < 0.5 * before:
    sys.exit("after the cascade the layer saves much less than before it")
CHECK
