# Two games on one data folder, started in windows as the desktop menu starts them: the second one
# tells the player in a message box (a player has no terminal to read), prints its one line, and
# ends when the box is closed, without touching the first one's progress.
source "$(dirname "$0")/lib.bash"
if [ -z "${INNER:-}" ]; then
  INNER=1 virtual_display 720x1280 bash "$0" "$exe" "$out"
  exit
fi
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
data="$out/data"
"$exe" --data-dir "$data" --seed 1 2>"$out/first.log" &
first=$!
for _ in $(seq 300); do
  [ -s "$data/sprinkles.lock" ] && [ -s "$data/donut.dat" ] && break
  sleep 0.1
done
[ -s "$data/donut.dat" ] || fail "the first game wrote no save: $(cat "$out/first.log")"
sleep 1
python3 "$here/x_shot.py" "$out/first.png"
before="$(cat "$data/donut.dat" | sha1sum)"

"$exe" --data-dir "$data" --seed 2 >"$out/second.out" 2>"$out/second.err" &
second=$!
sleep 2
kill -0 "$second" 2>/dev/null || fail "the second game ended without showing a box: $(cat "$out/second.err")"
python3 "$here/x_shot.py" "$out/box.png"
[ "$(png region "$out/first.png" "$out/box.png" 0 0 720 1280 | cut -c1-4)" != "0.00" ] ||
  fail "nothing new is on the screen while the second game waits"
# The box's button, in the face colour of SDL's message boxes.
read -r x y < <(png find "$out/box.png" 105 102 99) || fail "the box shows no button"
python3 "$here/x_click.py" "$x" "$y"
status=0
wait "$second" || status=$?
[ "$status" -eq 2 ] || fail "the second game exited with $status, not 2, after its box was closed"
[ "$(wc -l <"$out/second.err")" -eq 1 ] || fail "the second game printed more than one line: $(cat "$out/second.err")"
grep -q "another Sprinkles (process $first) is using this data folder" "$out/second.err" ||
  fail "the refusal does not name the first game: $(cat "$out/second.err")"
[ "$before" = "$(cat "$data/donut.dat" | sha1sum)" ] || fail "the second game changed the save"
kill -0 "$first" 2>/dev/null || fail "the first game did not keep running"
cat "$out/second.err"
