#!/usr/bin/env bash
# Builds the program and opens the bundled sample spectrum in its main window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to show the window on; on a machine without one, try:" >&2
  echo "  xvfb-run -a ./build/dev/miravel samples/sample.XAS" >&2
  exit 1
fi
exec ./build/dev/miravel samples/sample.XAS
