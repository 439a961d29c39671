#!/usr/bin/env bash
# CTest's browser test: bash run_browser_test.sh SOURCE_DIR HOST_BUILD_DIR OUT_DIR
# Plays the page that `make web` built (`make test` builds it where Emscripten is installed) in
# headless Chromium (browser_test.py). Skips, saying why, where Emscripten, the page, Chromium or
# Python's websocket client is missing.
set -euo pipefail
src="$1"
build="$2"
out="$3"
skip() {
  echo "SKIPPED: the browser test needs $1; scripts/install-deps --web installs what it needs"
  exit 77
}
command -v emcc >/dev/null || skip "emcc (Emscripten)"
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || skip "chromium"
python=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c "import websocket" 2>/dev/null; then
    python="$candidate"
    break
  fi
done
[ -n "$python" ] || skip "Python's websocket client (python3-websocket)"
[ -f "$src/build-web/sprinkles.wasm" ] || skip "the page built first (make web)"
exec "$python" "$src/tests/web/browser_test.py" --web "$src/build-web" --game "$build/sprinkles" \
  --out "$out" --chromium "$browser"
