# Daily rewards and the lucky spin from the map's buttons: a claim reaches the balance and the save
# file; a day later the next day is due, two days later day 1 again; a free spin pays its prize
# after four seconds and the next free spin waits for the countdown.
source "$(dirname "$0")/lib.bash"
lab="$(dirname "$exe")/sprinkles-lab"

coins() { "$lab" save show "$1/donut.dat" | python3 -c 'import json,sys; print(json.load(sys.stdin)["player_coin"])'; }
# A stored preference's value (the file keeps each value under its type: {"int": 1}).
pref() {
  python3 -c 'import json,sys; print(*json.load(open(sys.argv[1]))[sys.argv[2]].values())' "$1/preferences.json" "$2"
}

# Opens a popup from the map's side button, then runs the given script lines.
map_script() {
  local file="$1" button="$2" popup="$3"
  shift 3
  {
    echo "wait 0.5"
    echo "tap 360 900"
    echo "wait-for \"$button\""
    echo "wait 1.2"
    echo "tap-name \"$button\""
    echo "wait-for \"$popup\""
    echo "wait 0.8"
    printf '%s\n' "$@"
    echo "quit"
  } >"$file"
}

claim_run() {
  local name="$1" data="$2"
  shift 2
  map_script "$out/$name.txt" "Daily Rewards Button" "DailyRewardsPopup(Clone)" \
    "screenshot $out/$name-before.png" \
    "tap-name \"DailyRewardsPopup(Clone)/Claim Button\"" \
    "wait 0.3" "screenshot $out/$name-claim.png" "wait 1.5" "screenshot $out/$name-after.png"
  on_screen --data-dir "$data" --seed 1 --script "$out/$name.txt" "$@" 2>"$out/$name-log.txt" ||
    fail "$name: the game failed: $(cat "$out/$name-log.txt")"
}

# A new player: day 1 (10 coins) is due.
claim_run day1 "$out/data"
[ "$(coins "$out/data")" = 510 ] || fail "day 1 did not pay 10 coins: $(coins "$out/data")"
[ "$(pref "$out/data" LastReward)" = 1 ] || fail "the claim of day 1 was not stored"
png differ "$out/day1-before.png" "$out/day1-claim.png" 0.05
cp -r "$out/data" "$out/data-late"

# 25 hours later day 2 (15 coins) is due.
claim_run day2 "$out/data" --time-offset 25h
[ "$(coins "$out/data")" = 525 ] || fail "a day later, day 2 did not pay 15 coins: $(coins "$out/data")"
[ "$(pref "$out/data" LastReward)" = 2 ] || fail "the claim of day 2 was not stored"

# 50 hours after the first claim the streak is broken: day 1 again.
claim_run late "$out/data-late" --time-offset 50h
[ "$(coins "$out/data-late")" = 520 ] || fail "after a missed day, day 1 did not pay 10: $(coins "$out/data-late")"
[ "$(pref "$out/data-late" LastReward)" = 1 ] || fail "after a missed day the claim is not day 1"

# The wheel: a free spin on a player without coins, so no paid spin can follow.
python3 - "$out/spin" <<'SAVE'
import json, os, sys
os.makedirs(sys.argv[1], exist_ok=True)
text = json.dumps({"player_coin": 0, "opened_level": 1, "single_breaker": 0, "row_breaker": 0,
                   "column_breaker": 0, "rainbow_breaker": 0, "oven_breaker": 0, "begin_five_moves": 0,
                   "begin_rainbow": 0, "begin_bomb_breaker": 0, "level_statistics": []},
                  separators=(",", ":")).encode()
size, n = bytearray(), len(text)
while True:
    size.append((n & 0x7F) | (0x80 if n > 0x7F else 0))
    n >>= 7
    if not n:
        break
head = b"\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00"
open(os.path.join(sys.argv[1], "donut.dat"), "wb").write(head + bytes(size) + text + b"\x0b")
SAVE
map_script "$out/spin.txt" "Lucky Spin Button" "LuckySpinPopup(Clone)" \
  "screenshot $out/spin-before.png" \
  "tap-name \"LuckySpinPopup(Clone)/Free Turn Button\"" \
  "wait 1.2" "screenshot $out/spin-during.png" "wait 3.3" "screenshot $out/spin-after.png"
on_screen --data-dir "$out/spin" --seed 3 --script "$out/spin.txt" 2>"$out/spin-log.txt" ||
  fail "spin: the game failed: $(cat "$out/spin-log.txt")"
"$lab" save show "$out/spin/donut.dat" >"$out/spin-prize.json"
python3 - "$out/spin-prize.json" <<'PRIZE' || fail "the spin's prize is not in the save file: $(cat "$out/spin-prize.json")"
import json, sys
save = json.load(open(sys.argv[1]))
gained = {k: v for k, v in save.items() if isinstance(v, int) and k != "opened_level" and v > 0}
# One prize: 5 to 30 coins, or two boosters of one kind.
ok = len(gained) == 1 and (gained.get("player_coin") in (5, 10, 20, 30) or list(gained.values()) == [2])
sys.exit(0 if ok else 1)
PRIZE
png differ "$out/spin-before.png" "$out/spin-during.png" 0.05
stamp="$(pref "$out/spin" LastFreeTurnTimeTicks)"

# Opened again at once: the free spin waits for its countdown, and a tap where its button was
# starts nothing.
cp "$out/spin/donut.dat" "$out/spin-saved.dat"
map_script "$out/again.txt" "Lucky Spin Button" "LuckySpinPopup(Clone)" \
  "screenshot $out/again-before.png" "tap 360 980" "wait 4.5" "screenshot $out/again-after.png"
on_screen --data-dir "$out/spin" --seed 3 --script "$out/again.txt" 2>"$out/again-log.txt" ||
  fail "spin again: the game failed: $(cat "$out/again-log.txt")"
[ "$(pref "$out/spin" LastFreeTurnTimeTicks)" = "$stamp" ] || fail "a second free spin was taken at once"
cmp -s "$out/spin/donut.dat" "$out/spin-saved.dat" || fail "the refused spin changed the save file"
