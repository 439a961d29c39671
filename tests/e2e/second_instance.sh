# Two games on one data folder: the second is refused with one line naming the first, and writes
# nothing there, so the first one's progress is never overwritten.
source "$(dirname "$0")/lib.bash"
data="$out/data"
env -u DISPLAY "$exe" --headless --data-dir "$data" --seed 1 --frames 100000000 2>"$out/first.log" &
first=$!
trap 'kill "$first" 2>/dev/null || true' EXIT
for _ in $(seq 300); do
  [ -s "$data/sprinkles.lock" ] && [ -s "$data/donut.dat" ] && break
  kill -0 "$first" 2>/dev/null || fail "the first game ended early: $(cat "$out/first.log")"
  sleep 0.1
done
[ -s "$data/donut.dat" ] || fail "the first game wrote no save"
before="$(ls -l --time-style=full-iso "$data"; cat "$data/donut.dat" | sha1sum)"

status=0
env -u DISPLAY "$exe" --headless --data-dir "$data" --seed 2 --frames 5 >"$out/second.out" 2>"$out/second.err" ||
  status=$?
[ "$status" -eq 2 ] || fail "the second game exited with $status, not 2"
[ "$(wc -l <"$out/second.err")" -eq 1 ] || fail "the second game printed more than one line: $(cat "$out/second.err")"
grep -q "another Sprinkles (process $first) is using this data folder" "$out/second.err" ||
  fail "the refusal does not name the first game: $(cat "$out/second.err")"
after="$(ls -l --time-style=full-iso "$data"; cat "$data/donut.dat" | sha1sum)"
[ "$before" = "$after" ] || fail "the second game changed the data folder"
kill -0 "$first" 2>/dev/null || fail "the first game did not keep running"

# Once the first game has ended, the folder is free again.
kill "$first"
wait "$first" || true
env -u DISPLAY "$exe" --headless --data-dir "$data" --seed 3 --frames 5 2>"$out/third.err" ||
  fail "the folder stayed locked after the first game ended: $(cat "$out/third.err")"
cat "$out/second.err"
