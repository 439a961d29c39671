# A new player's first session in the window, by script and by object names: the splash, the map,
# level 1's button and popup, play (the bot wins it), the win popup's Next; back on the map level
# 2's popup opens by itself, level 1 shows its stars and the lives are full again. The save file
# then holds level 2 opened and the coins won. (No ads: the interstitial belongs to the ads' tests.)
source "$(dirname "$0")/lib.bash"
cat >"$out/first.txt" <<SCRIPT
wait 0.5
tap 360 900
wait-for "Level 1"
wait 1
screenshot $out/map.png
tap-name "Level 1"
wait-for "LevelPopup(Clone)/Play Button"
wait 0.6
screenshot $out/level1_popup.png
tap-name "LevelPopup(Clone)/Play Button"
wait-for Board
wait-for "WinPopup(Clone)/Next Button" 240
wait 3
tap-name "WinPopup(Clone)/Next Button"
wait-for "LevelPopup(Clone)/Play Button"
wait 0.8
screenshot $out/level2_popup.png
tap-name "LevelPopup(Clone)/Close Button"
wait 1
screenshot $out/map_after.png
quit
SCRIPT
on_screen --data-dir "$out/data" --seed 3 --ads off --autoplay --script "$out/first.txt" 2>"$out/log.txt" ||
  fail "the session failed: $(grep -v ALSA "$out/log.txt")"
screens=$(grep -x "Screen [A-Za-z]*" "$out/log.txt" | tr '\n' ' ')
[ "$screens" = "Screen Splash Screen Map Screen Play Screen Map " ] || fail "screens were: $screens"
save=$("$(dirname "$exe")/sprinkles-lab" save show "$out/data/donut.dat")
grep -q '"opened_level": 2,' <<<"$save" || fail "level 2 is not opened in the save: $save"
python3 - "$save" <<'PY' || fail "level 1's win and its coins are not in the save: $save"
import json, sys
data = json.loads(sys.argv[1])
stars = {r["level_number"]: r["level_star"] for r in data["level_statistics"]}
if stars.get(1, 0) < 1:
    sys.exit(1)
bonus = {1: 10, 2: 20, 3: 30}[stars[1]]
sys.exit(0 if data["player_coin"] == 500 + bonus else 1)
PY
python3 -c "import json,sys; sys.exit(0 if json.load(open('$out/data/preferences.json'))['string_life']['int'] == 5 else 1)" ||
  fail "the lives are not full after the win: $(cat "$out/data/preferences.json")"
png differ "$out/map.png" "$out/level2_popup.png" 0.2
png differ "$out/level2_popup.png" "$out/map_after.png" 0.2
