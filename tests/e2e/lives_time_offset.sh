# A life spent on level 1 stays spent over a restart, and comes back when the game starts again
# with its clock moved past the recovery period (--time-offset): the time away is credited.
source "$(dirname "$0")/lib.bash"
lives() { python3 -c "import json; print(json.load(open('$out/data/preferences.json'))['string_life']['int'])"; }
cat >"$out/play.txt" <<SCRIPT
wait 0.5
tap 360 900
wait-for "Level 1"
wait 1
tap-name "Level 1"
wait-for "LevelPopup(Clone)/Play Button"
wait 0.6
tap-name "LevelPopup(Clone)/Play Button"
wait-for Board
wait 1
quit
SCRIPT
cat >"$out/map.txt" <<SCRIPT
wait 0.5
tap 360 900
wait-for LifeBar
wait 1
screenshot $out/map.png
quit
SCRIPT
run() { "$exe" --headless --data-dir "$out/data" --seed 4 --ads off "$@" 2>>"$out/log.txt" || fail "the game failed: $(cat "$out/log.txt")"; }
run --script "$out/play.txt"
[ "$(lives)" = 4 ] || fail "starting level 1 did not spend a life: $(lives) left"
run --script "$out/map.txt"
[ "$(lives)" = 4 ] || fail "a restart at once gave the life back: $(lives) left"
run --script "$out/map.txt" --time-offset 31m
grep -q "Local clock moved by 1860 s" "$out/log.txt" || fail "the clock was not moved: $(cat "$out/log.txt")"
[ "$(lives)" = 5 ] || fail "31 minutes away did not bring the life back: $(lives) left"
