#!/usr/bin/env bash
# Screenshots of the EXAFS window as a person meets it: under a virtual display, opens
# samples/cu_pf9809.dat, takes all its fluorescence channels, walks the edge dialog's list two
# lines down and back to Cu K (the line it preselects for the edge found in the data, the main
# cursor following each line), opens the EXAFS window with Ctrl+X,
# moves its cursor and then the main window's, and writes PNGs of the screen to the folder given
# (default /tmp): exafs-1-edge-dialog.png, exafs-1-edge-cu-k.png, exafs-2-chi.png,
# exafs-3-chi-cursor.png, exafs-4-main-cursor.png.
#
#   bash scripts/screenshots-exafs.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-/tmp}")"
. scripts/shots-common.sh

./build/dev/miravel samples/cu_pf9809.dat &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

keys_to "チャネル選択" alt+a alt+s    # all fluorescence channels, 選択
wait_for "吸収端設定" >/dev/null
shot exafs-1-edge-dialog.png          # the preselected line; the main readout shows its point
keys_to "吸収端設定" Down Down Up Up   # away and back to Cu K: the main cursor follows
shot exafs-1-edge-cu-k.png
keys_to "吸収端設定" Return            # 選択
keys_to "cu_pf9809" ctrl+x
wait_for "EXAFS領域拡大" >/dev/null
shot exafs-2-chi.png
keys_to "EXAFS領域拡大" 7 7 7 7 Right Right   # forty-two points up in k
shot exafs-3-chi-cursor.png
keys_to "cu_pf9809" 7 7 7                      # the main cursor drives the EXAFS cursor back
shot exafs-4-main-cursor.png
