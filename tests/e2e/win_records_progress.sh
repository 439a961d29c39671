# A new player wins a level (the bot plays it, on a seed that wins) and the save file afterwards
# holds what the win earned: the next level opened, the stars and score, and the star bonus.
source "$(dirname "$0")/lib.bash"
lab="$(dirname "$exe")/sprinkles-lab"
# A small fixture level (not a shipped one, which designers change): as 1.json it plays as level 1.
level="$here/../data/levels/1.json"
env -u DISPLAY "$exe" --headless --autoplay --level-file "$level" --seed 2 --data-dir "$out/data" \
  --frames 20000 2>"$out/log.txt" || fail "the game failed: $(cat "$out/log.txt")"
result="$(grep -E '^Autoplay: ' "$out/log.txt")" || fail "the bot reported nothing: $(cat "$out/log.txt")"
[[ "$result" =~ ^Autoplay:\ won\ after\ [0-9]+\ moves,\ score\ ([0-9]+),\ ([0-9])\ stars$ ]] ||
  fail "the seed no longer wins the level: $result"
score="${BASH_REMATCH[1]}"
stars="${BASH_REMATCH[2]}"
"$lab" save show "$out/data/donut.dat" >"$out/save.json" 2>"$out/lab.txt" ||
  fail "the save cannot be read back: $(cat "$out/lab.txt")"
python3 - "$out/save.json" "$score" "$stars" <<'CHECK' || fail "the save does not hold the win: $(cat "$out/save.json")"
import json, sys
save = json.load(open(sys.argv[1]))
score, stars = int(sys.argv[2]), int(sys.argv[3])
# A new player starts with 500 coins; a win pays 10, 20 or 30 more for one, two or three stars.
bonus = {1: 10, 2: 20, 3: 30}
problems = []
if not 1 <= stars <= 3:
    problems.append(f"a win with {stars} stars")
if save.get("opened_level") != 2:
    problems.append(f"opened_level is {save.get('opened_level')}, not 2")
records = save.get("level_statistics", [])
if records != [{"level_number": 1, "level_score": score, "level_star": stars}]:
    problems.append(f"level_statistics is {records}, not level 1 with score {score} and {stars} stars")
if save.get("player_coin") != 500 + bonus.get(stars, 0):
    problems.append(f"player_coin is {save.get('player_coin')}, not {500 + bonus.get(stars, 0)}")
for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
CHECK
