# Bad options and bad files are refused with one line on stderr and a non-zero status, before any
# window opens (no display is given).
source "$(dirname "$0")/lib.bash"
refused() {
  local status=0
  env -u DISPLAY "$exe" "$@" >"$out/stdout" 2>"$out/stderr" || status=$?
  [ "$status" -ne 0 ] || fail "'$*' was accepted"
  [ "$(wc -l <"$out/stderr")" -eq 1 ] || fail "'$*' printed more than one line: $(cat "$out/stderr")"
  [ ! -s "$out/stdout" ] || fail "'$*' printed to stdout: $(cat "$out/stdout")"
  cat "$out/stderr"
}
refused --bogus
refused --frames 0
refused --seed twelve
refused --level
refused --autoplay=yes
refused --headless
refused --script "$out/none.txt"
printf '{ "width": 9, "height": ' >"$out/broken.json"
refused --headless --frames 1 --data-dir "$out/data" --level-file "$out/broken.json"
grep -q "broken.json" "$out/stderr" || fail "the error does not name the level file"
refused --level-file "$out/missing.json"
grep -q "missing.json" "$out/stderr" || fail "the error does not name the missing file"

"$exe" --help | grep -q "^Usage: sprinkles" || fail "--help shows no usage"
"$exe" --version | grep -qx "sprinkles [0-9.]*" || fail "--version shows no version"
