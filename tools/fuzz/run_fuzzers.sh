#!/usr/bin/env bash
# Runs libFuzzer targets of a fuzz build (see tools/fuzz/CMakeLists.txt) one after another, each
# for a time, starting from the committed seed corpus. New inputs go to BUILD/fuzz-corpus/TARGET
# (the committed corpus is never changed); a crash is kept in BUILD/fuzz-crashes/TARGET.
# Usage: run_fuzzers.sh BUILD SECONDS [TARGET...]
set -euo pipefail
build="$1"
seconds="$2"
shift 2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_document tileset save preferences script)
status=0
for target in "${targets[@]}"; do
  work="$build/fuzz-corpus/$target"
  crashes="$build/fuzz-crashes/$target"
  log="$build/fuzz-$target.log"
  mkdir -p "$work" "$crashes"
  echo "== fuzz_$target for $seconds s (log: $log)"
  if ! "$build/tools/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "$here/corpus/$target" >"$log" 2>&1; then
    status=1
    echo "fuzz_$target FAILED; the input is in $crashes:"
    grep -E "^==[0-9]+==ERROR|^SUMMARY|Test unit written" "$log" || tail -20 "$log"
  fi
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" "$log" |
    sed 's/^/   /' || true
done
exit "$status"
