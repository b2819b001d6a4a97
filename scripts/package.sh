#!/usr/bin/env bash
# Builds the Debian package in the release build: build/release/miravel_<version>_<arch>.deb,
# installing into /usr, with the dependencies dpkg-shlibdeps finds for the linked libraries.
# Install it with: apt-get install ./build/release/miravel_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
# The program is built to find its parameter folder where the package puts it.
cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build --preset release
rm -f build/release/miravel_*.deb
(cd build/release && cpack -G DEB)
ls build/release/miravel_*.deb
