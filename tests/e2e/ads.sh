# House ads in the window: the interstitial after a won level's stars, the rewarded card from the
# map's video button paying its coins into the save file; with --ads off the same way through the
# game works and pays nothing.
source "$(dirname "$0")/lib.bash"
lab="$(dirname "$exe")/sprinkles-lab"
coins() { "$lab" save show "$1/donut.dat" | python3 -c 'import json,sys; print(json.load(sys.stdin)["player_coin"])'; }

# A new player wins level 1 (the bot plays), sees the interstitial after the stars and closes it,
# and goes on to the map, where level 2's popup opens by itself.
first_level='wait 0.5
tap 360 900
wait-for "Level 1"
wait 1
tap-name "Level 1"
wait-for "LevelPopup(Clone)/Play Button"
wait 0.6
tap-name "LevelPopup(Clone)/Play Button"'
cat >"$out/win.txt" <<SCRIPT
$first_level
wait-for "WinPopup(Clone)/Next Button" 90
wait-for "HouseAdInterstitial/CloseButton" 15
screenshot $out/interstitial.png
tap-name "HouseAdInterstitial/CloseButton"
wait 0.5
screenshot $out/win_popup.png
tap-name "WinPopup(Clone)/Next Button"
wait-for "LevelPopup(Clone)/Close Button" 10
wait 1
tap-name "LevelPopup(Clone)/Close Button"
wait 1
screenshot $out/map.png
quit
SCRIPT
on_screen --data-dir "$out/house" --seed 3 --autoplay --script "$out/win.txt" 2>"$out/win.log" ||
  fail "winning with house ads failed: $(tail -5 "$out/win.log")"
png differ "$out/interstitial.png" "$out/win_popup.png" 0.3
won=$(coins "$out/house")

# The map's video button: the card counts down, pays when it ends, and closes.
cat >"$out/video.txt" <<SCRIPT
wait 0.5
tap 360 900
wait-for "Video Button" 10
wait 3
tap-name "Video Button"
wait-for "HouseAdVideo/Countdown" 5
wait 1
screenshot $out/video.png
wait 15
screenshot $out/video_paid.png
tap-name "HouseAdVideo/CloseButton"
wait 1
quit
SCRIPT
on_screen --data-dir "$out/house" --seed 3 --script "$out/video.txt" 2>"$out/video.log" ||
  fail "the rewarded video failed: $(tail -5 "$out/video.log")"
grep -q "The ad was shown successfully" "$out/video.log" || fail "no reward: $(cat "$out/video.log")"
grep -q "HandleRewardBasedVideoClosed event received" "$out/video.log" || fail "the card never closed"
[ "$(coins "$out/house")" -eq $((won + 25)) ] || fail "the save holds $(coins "$out/house") coins, not $won + 25"

# No ads: the same way through the game, nothing covers it and nothing is paid.
cat >"$out/off.txt" <<SCRIPT
$first_level
wait-for "WinPopup(Clone)/Next Button" 90
wait 6
tap-name "WinPopup(Clone)/Next Button"
wait-for "LevelPopup(Clone)/Close Button" 10
tap-name "LevelPopup(Clone)/Close Button"
wait 1
tap-name "Video Button"
wait 17
quit
SCRIPT
on_screen --ads off --data-dir "$out/off" --seed 3 --autoplay --script "$out/off.txt" 2>"$out/off.log" ||
  fail "playing with --ads off failed: $(tail -5 "$out/off.log")"
grep -q "HandleRewardBasedVideoFailedToLoad event received with message: Ads are off" "$out/off.log" ||
  fail "the failure was not logged: $(cat "$out/off.log")"
! grep -q "The ad was shown successfully" "$out/off.log" || fail "--ads off paid a reward"
[ "$(coins "$out/off")" -eq "$won" ] || fail "--ads off: $(coins "$out/off") coins, expected $won as with ads"
echo "house ads: won $won coins, +25 from the video; --ads off: $won"
