#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build/fuzz (the normal builds are not touched) and runs each for SECONDS (default 60), each from
# a corpus seeded with the bundled samples, with the formats' key words as its dictionary, as
# many targets at once as there are cores (each fuzzes on one). Any crash, hang, leak, sanitizer
# report or refused read-back fails the script with the target's log; at the end it prints each
# target's executions per second.
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/setup-debian.sh

build=build/fuzz
flags="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS="$flags" -DMIRAVEL_BUILD_FUZZ=ON -DMIRAVEL_BUILD_UI=OFF \
      -DMIRAVEL_BUILD_TESTS=OFF -DMIRAVEL_BUILD_BENCH=OFF >/dev/null
# Only the fuzz targets: the programs and tools of the build have no use here.
fuzz_targets=()
for src in fuzz/fuzz_*.cpp; do fuzz_targets+=("$(basename "$src" .cpp)"); done
cmake --build "$build" -j "$(nproc)" --target "${fuzz_targets[@]}"

# The samples each target starts from.
declare -A seeds=(
  [fuzz_pf9809]="cu_pf9809.dat" [fuzz_pfcolumn]="cu_pfcolumn.dat" [fuzz_spring8]="cu_spring8.dat"
  [fuzz_srs]="cu_srs.dat" [fuzz_technos_ws]="cu_technos_ws.dat" [fuzz_technos_pc]="cu_technos_pc.dat"
  [fuzz_xas]="sample.XAS" [fuzz_open]="*"
  [fuzz_xdi]="../tests/import/fixtures/xdi_example.xdi" [fuzz_columns]="cu_technos_ws.dat"
)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One target: its corpus seeded, then fuzzed for the time given; its log is kept.
fuzz_one() {
  local target="$1" name corpus log
  name="$(basename "$target")"
  corpus="$build/corpus/$name"
  log="$build/$name.log"
  mkdir -p "$corpus"
  for f in samples/${seeds[$name]}; do cp -n "$f" "$corpus/" 2>/dev/null || true; done
  # The inputs kept in fuzz/corpus are read too; new inputs go to the target's own corpus.
  local dirs=("$corpus")
  [ -d fuzz/corpus ] && dirs+=(fuzz/corpus)
  echo "== $name: $seconds s" >&2
  # Inputs up to 4 KB: every header and block table fits, and a few hundred points of the body;
  # longer ones only repeat the point loop, at a fraction of the speed.
  "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -dict=fuzz/miravel.dict \
      -print_final_stats=1 -artifact_prefix="$build/$name-" "${dirs[@]}" >"$log" 2>&1
}

targets=()
for target in "$build"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
slots="$(nproc)"
declare -A running=()  # process id -> target
failed=()
# Waits for one target to end and notes it when it failed.
reap() {
  local pid
  wait -n -p pid "${!running[@]}" || failed+=("${running[$pid]}")
  unset "running[$pid]"
}
for target in "${targets[@]}"; do
  while [ "${#running[@]}" -ge "$slots" ]; do reap; done
  fuzz_one "$target" &
  running[$!]="$target"
done
while [ "${#running[@]}" -gt 0 ]; do reap; done

for target in "${failed[@]}"; do
  name="$(basename "$target")"
  tail -n 60 "$build/$name.log" >&2
  echo "fuzz.sh: $name failed; the input is in $build/$name-*" >&2
done
[ "${#failed[@]}" -eq 0 ] || exit 1

summary=()
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  log="$build/$name.log"
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)"
  rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)"
  summary+=("$(printf '%-18s %10s runs %8s exec/s' "$name" "$runs" "$rate")")
done
printf '%s\n' "${summary[@]}"
