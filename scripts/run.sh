#!/usr/bin/env bash
# Builds the program and shows a bundled sample spectrum. Until the main window exists, the
# sample goes through the headless converter, which prints its header.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
./build/dev/miravel-convert --info samples/sample.XAS
