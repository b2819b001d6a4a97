#!/usr/bin/env bash
# Builds everything and runs every test, headless, in the dev build. MIRAVEL_TEST_PRESET names
# another preset to do it in: the CI runs it with ci, so that the build it checks for warnings is
# the build it tests, and nothing is compiled twice.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${MIRAVEL_TEST_PRESET:-dev}"
bash scripts/setup-debian.sh
export QT_QPA_PLATFORM=offscreen  # test discovery starts the test programs too
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
