#!/usr/bin/env bash
# The layer check itself: it names each upward include of a small source tree, lets the downward
# ones pass, and passes a tree without upward includes.
set -u
check=$(dirname "$0")/check_layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() {
    echo "FAIL: $*"
    echo "--- output:"
    echo "$out"
    exit 1
}

mkdir -p "$tree/src/board" "$tree/src/audio" "$tree/src/ui" "$tree/src/platform/sdl"
printf '#include "board/board.hpp"\n#include "level/level_loader.hpp"\n' >"$tree/src/board/board.cpp"
printf '#include "platform/engine.hpp"\n#include <nlohmann/json.hpp>\n' >"$tree/src/audio/audio_manager.cpp"
printf '#include "board/board.hpp"\n#include "progress/game_data.hpp"\n' >"$tree/src/ui/play_hud.cpp"
printf '#include "platform/engine.hpp"\n' >"$tree/src/platform/sdl/window.cpp"
out=$(bash "$check" "$tree/src" 2>&1) || fail "a layered tree is refused"

printf '#include "board/board.hpp"\n  #  include "ui/help.hpp"\n' >"$tree/src/board/board_turn.cpp"
printf '#include <progress/game_data.hpp>\n' >"$tree/src/audio/preference_switch.hpp"
printf '#include "ui/popup.hpp"\n' >"$tree/src/platform/sdl/popup_window.cpp"
out=$(bash "$check" "$tree/src" 2>&1) && fail "upward includes pass"
grep -q "src/board/board_turn.cpp:2: board includes ui/help.hpp" <<<"$out" || fail "board including ui/ is not named"
grep -q "src/audio/preference_switch.hpp:1: audio includes progress/game_data.hpp" <<<"$out" ||
    fail "audio including progress/ is not named"
grep -q "src/platform/sdl/popup_window.cpp:1: platform includes ui/popup.hpp" <<<"$out" ||
    fail "a file in a subfolder is not checked"
[[ $(wc -l <<<"$out") -eq 3 ]] || fail "the downward includes are reported too"

rm "$tree/src/board/board_turn.cpp" "$tree/src/audio/preference_switch.hpp" "$tree/src/platform/sdl/popup_window.cpp"
mkdir -p "$tree/src/widgets"
out=$(bash "$check" "$tree/src" 2>&1) && fail "a folder outside the layer list passes"
grep -q "src/widgets: a folder that is not in the layer list" <<<"$out" || fail "the unknown folder is not named"
echo "ok"
