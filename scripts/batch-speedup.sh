#!/usr/bin/env bash
# Times the converter over a batch of large files on one thread and on every core (up to 8), and
# prints the speed-up: the largest file of every raw format and an XAS file, copied to make
# FILES inputs (1000 by default), each converted to an XAS file.
#
#   scripts/batch-speedup.sh [FILES [CONVERTER]]
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-1000}
convert=$(realpath "${2:-build/release/miravel-convert}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

formats=7  # make_large_files writes one file per format
"$(dirname "$convert")/make_large_files" "$work/in" $(((files + formats - 1) / formats))
mapfile -t inputs < <(find "$work/in" -type f | sort | head -n "$files")
cores=$(nproc)
jobs=$((cores < 8 ? cores : 8))

run() {  # run JOBS: seconds of one batch
    rm -rf "$work/out"
    local start end
    start=$(date +%s.%N)
    "$convert" -j "$1" "${inputs[@]}" --channels all --technos yes --edge Cu:K -o "$work/out" 2>/dev/null || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

run 1 >/dev/null  # the files into the page cache
one=$(run 1)
many=$(run "$jobs")
printf '%d files: %.2f s on 1 thread, %.2f s on %d threads: %.2f times faster (goal %.1f)\n' \
    "${#inputs[@]}" "$one" "$many" "$jobs" "$(echo "$one / $many" | bc -l)" "$(echo "0.6 * $jobs" | bc -l)"
