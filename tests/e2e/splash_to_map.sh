# A scripted tap on the splash screen fades to the map: the log says so and the screen changes.
source "$(dirname "$0")/lib.bash"
cat >"$out/tap.txt" <<SCRIPT
wait 0.5
screenshot $out/splash.png
tap 360 900
wait 2
screenshot $out/map.png
quit
SCRIPT
on_screen --data-dir "$out/data" --seed 1 --script "$out/tap.txt" 2>"$out/log.txt" ||
  fail "the game failed: $(cat "$out/log.txt")"
grep -qx "Screen Map" "$out/log.txt" || fail "the map never showed: $(cat "$out/log.txt")"
png differ "$out/splash.png" "$out/map.png" 0.3
test -f "$out/data/donut.dat" || fail "no save file in the data folder"
