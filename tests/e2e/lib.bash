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

# Runs the game in a window on a private virtual display of phone proportions.
on_screen() { xvfb-run -a -s "-screen 0 720x1280x24" "$exe" "$@"; }
