#!/usr/bin/env bash
# Screenshots of the edit history as a person meets it: under a virtual display, opens
# samples/sample.XAS, deletes a point and opens the 編集 menu with its 元に戻す and やり直し, shows
# the usage window scrolled to the menu commands, then moves a point in the EXAFS window, takes
# the move back with Alt+Backspace and makes it again with Ctrl+Y. Writes PNGs of the screen to
# the folder given (default /tmp): undo-1-edit-menu.png, undo-2-usage.png, undo-3-chi-moved.png,
# undo-4-chi-undone.png, undo-5-chi-redone.png.
#
#   bash scripts/screenshots-undo.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-/tmp}")"
. scripts/shots-common.sh

./build/dev/miravel samples/sample.XAS &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

wait_for "sample" >/dev/null
sleep 1
keys_to "sample" Right Right Right Right Right Delete   # an edit, so that 元に戻す can be used
keys_to "sample" alt+e
shot undo-1-edit-menu.png
keys_to "sample" Escape Escape
keys_to "sample" F1
usage="$(wait_for "使い方")"
eval "$(xdotool getwindowgeometry --shell "$usage")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 14 --delay 40 5   # to the menu commands
shot undo-2-usage.png
keys_to "使い方" Escape
keys_to "sample" ctrl+x
wait_for "EXAFS領域拡大" >/dev/null
keys_to "EXAFS領域拡大" 7 7 7 7
keys_to "EXAFS領域拡大" $(printf 'ctrl+Up %.0s' $(seq 12))   # twelve pixels up: one step
shot undo-3-chi-moved.png
keys_to "EXAFS領域拡大" alt+BackSpace
shot undo-4-chi-undone.png
keys_to "EXAFS領域拡大" ctrl+y
shot undo-5-chi-redone.png
