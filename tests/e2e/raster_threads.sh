# Mesa's software rasteriser gets a few threads, not one a core, unless the player chose a number
# with LP_NUM_THREADS: then the player's number stands.
source "$(dirname "$0")/lib.bash"
printf 'wait 3\nquit\n' >"$out/script.txt"

cat >"$out/run.sh" <<RUN
set -e
await() { for _ in \$(seq 100); do grep -q "\$1" "\$2" && return 0; sleep 0.1; done; return 1; }
# Counts the rasteriser threads of a running game (named llvmpipe-N by Mesa).
raster_threads() { cat /proc/\$1/task/*/comm 2>/dev/null | grep -c '^llvmpipe-' || true; }
for chosen in "" 2; do
  env \${chosen:+LP_NUM_THREADS=\$chosen} "$exe" --ads off --frame-stats --data-dir "$out/data\$chosen" \
    --seed 1 --script "$out/script.txt" 2>"$out/log\$chosen.txt" &
  game=\$!
  await "Screen Splash" "$out/log\$chosen.txt"
  sleep 1
  echo "\${chosen:-default} \$(raster_threads \$game)" >>"$out/threads.txt"
  wait \$game
done
RUN
virtual_display 720x1280 bash "$out/run.sh" || fail "the run failed: $(cat "$out"/log*.txt)"

grep -q "^Drawing with .*llvmpipe" "$out/log.txt" || {
  echo "note: not drawn by llvmpipe here, nothing to check: $(grep '^Drawing with' "$out/log.txt")"
  exit 0
}
# llvmpipe's own choice is a thread a core online (none on one core); the game caps it at four.
cores=$(getconf _NPROCESSORS_ONLN)
expected=$((cores > 4 ? 4 : cores > 1 ? cores : 0))
read -r _ default < <(grep '^default ' "$out/threads.txt")
read -r _ chosen < <(grep '^2 ' "$out/threads.txt")
[ "$default" = "$expected" ] || fail "llvmpipe ran $default threads on $cores cores, not $expected"
[ "$chosen" = 2 ] || fail "with LP_NUM_THREADS=2 llvmpipe ran $chosen threads"
echo "llvmpipe threads: $default by default on $cores cores, $chosen when the player chose 2"
