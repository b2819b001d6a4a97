#!/usr/bin/env bash
# Installs what building, testing and running Miravel needs on Debian 12, when it is missing.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev libbenchmark-dev
          fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation2 qt6-translations-l10n
          xvfb xauth clang libclang-rt-14-dev  # fuzzing
          clang-format dpkg-dev desktop-file-utils lintian  # style, packaging, desktop entry, package check
          qt6-l10n-tools)  # lupdate and lrelease: the English catalogue
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
