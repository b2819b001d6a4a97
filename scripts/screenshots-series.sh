#!/usr/bin/env bash
# Screenshots of the tools for a series of scans as a person uses them, under a virtual display:
# the copper foil of samples/ calibrated through 編集 → 角度修正 → 吸収端で校正 (the dialog filled
# in); then five drifted Fe K scans (tools/make_series) chosen together through
# ファイル → スキャンの平均..., aligned with 自動位置合わせ, shown as derivatives, and their average
# taken into the main window with its measured data and EXAFS preview. Writes PNGs of the screen
# to the folder given (default /tmp): calibrate-1-dialog.png, merge-1-window.png,
# merge-2-aligned.png, merge-3-derivative.png, merge-4-merged.png. Last, a copper oxide measured
# with a foil behind it: the channel dialog naming the foil's chamber 参照 (reference-1-channels.png),
# the spectrum with the foil's mu drawn faintly (reference-2-spectrum.png) and 吸収端で校正 on the
# foil's edge (reference-3-calibrate.png).
#
#   bash scripts/screenshots-series.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-/tmp}")"
. scripts/shots-common.sh

./build/dev/miravel samples/sample.XAS &
foil=$!
wait_for "sample" >/dev/null
sleep 1
keys_to "sample" alt+e m Down Return   # 角度修正 → マニュアル, 吸収端で校正
wait_for "分光器角度修正" >/dev/null
shot calibrate-1-dialog.png
keys_to "分光器角度修正" Escape
kill "$foil"
wait "$foil" 2>/dev/null || true

scans="$(mktemp -d)"
./build/dev/make_series "$scans" 5 >/dev/null
./build/dev/miravel "$scans/fe_scan1.XAS" &
app=$!
trap 'kill "$app" 2>/dev/null || true; rm -rf "$scans"' EXIT

wait_for "fe_scan1" >/dev/null
sleep 1
keys_to "fe_scan1" alt+f Down Down Down Return   # 開く, 保存, 再読み込み, スキャンの平均...
wait_for "スキャンの平均" >/dev/null
sleep 0.5
type_to "スキャンの平均" '"fe_scan1.XAS" "fe_scan2.XAS" "fe_scan3.XAS" "fe_scan4.XAS" "fe_scan5.XAS"'
xdotool key Return
sleep 1.5
shot merge-1-window.png
keys_to "スキャンの平均" alt+a
shot merge-2-aligned.png
keys_to "スキャンの平均" alt+d
shot merge-3-derivative.png
keys_to "スキャンの平均" Return
wait_for "scans merged" >/dev/null
keys_to "scans merged" ctrl+c   # the measured-data window, with the sample text of the average
keys_to "scans merged" ctrl+x
wait_for "EXAFS" >/dev/null
shot merge-4-merged.png

kill "$app"
wait "$app" 2>/dev/null || true
./build/dev/miravel "$scans/cuo_foil.dat" &
app=$!
wait_for "チャネル選択" >/dev/null
keys_to "チャネル選択" alt+a
keys_to "チャネル選択" alt+r Down Down   # なし, Ch.3, Ch.4
shot reference-1-channels.png
keys_to "チャネル選択" alt+s
wait_for "吸収端設定" >/dev/null
keys_to "吸収端設定" Return
sleep 1
shot reference-2-spectrum.png
keys_to "cuo_foil" alt+e m Down Return
wait_for "分光器角度修正" >/dev/null
shot reference-3-calibrate.png
