# Shared by the e2e scripts (sourced, not run as a test): bash SCRIPT <path-to-sprinkles> <outdir>
set -euo pipefail
exe="$1"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rm -rf "$out"
mkdir -p "$out"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

png() { python3 "$here/png_check.py" "$@"; }

# Runs a command on a private virtual display of a size (WIDTHxHEIGHT). The display number starts
# at a random place so that tests started together do not race for the same one.
virtual_display() {
  local size="$1"
  shift
  xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${size}x24" "$@"
}

# Runs the game in a window on a virtual display of phone proportions.
on_screen() { virtual_display 720x1280 "$exe" "$@"; }

# Writes the cascade level to FILE: the debug level with a second rainbow beside the first, in
# place of the marshmallow, so that the bot swaps the two and the whole board bursts.
write_cascade_level() {
  python3 - "$here/../.." "$1" <<'LEVEL'
import json, sys
level = json.load(open(f"{sys.argv[1]}/assets/Levels/999.json"))
items = next(layer for layer in level["layers"] if layer["name"] == "item_layer")["data"]
items[3 * level["width"] + 6] = items[3 * level["width"] + 5]
json.dump(level, open(sys.argv[2], "w"))
LEVEL
}
