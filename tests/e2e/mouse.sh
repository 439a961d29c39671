# Real mouse clicks reach the game through the window: on a laptop-sized screen the window is
# smaller than the design canvas, so a click lands on the map's level 1 and then on the level
# popup's play button only when window pixels are mapped to design pixels correctly.
source "$(dirname "$0")/lib.bash"
cat >"$out/clicks.sh" <<CLICKS
set -e
log="$out/log.txt"
# Waits up to 10 s for a line in the game's log.
await() { for _ in \$(seq 100); do grep -qx "\$1" "\$log" && return 0; sleep 0.1; done; return 1; }
"$exe" --data-dir "$out/data" --seed 2 --frames 1200 2>"\$log" &
game=\$!
# Without a window manager the window sits where the game centres it: 90 % of the 768-pixel
# height, holding the 720 x 1280 design canvas at half size (360 x 640 at (503, 35)) above the
# banner strip.
await "Screen Splash"
sleep 0.3
python3 "$here/x_click.py" 683 383
# The map takes taps once its fade-in has ended.
await "Screen Map"
sleep 0.8
# Level 1's button at design point (360, 1090), then the popup's play button at (360, 1002).
python3 "$here/x_click.py" \$((503 + 360 / 2)) \$((35 + 1090 / 2))
sleep 1.2
python3 "$here/x_click.py" \$((503 + 360 / 2)) \$((35 + 1002 / 2))
await "Screen Play" || true
kill -TERM \$game
wait \$game
CLICKS
virtual_display 1366x768 bash "$out/clicks.sh" || fail "the run failed: $(cat "$out/log.txt")"
grep -qx "Screen Map" "$out/log.txt" || fail "a click on the splash did not open the map: $(cat "$out/log.txt")"
grep -qx "Screen Play" "$out/log.txt" || fail "clicks on level 1 and the popup's play button did not start play: $(cat "$out/log.txt")"
