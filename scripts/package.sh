#!/usr/bin/env bash
# Builds the Debian package in the release build: build/release/miravel_<version>_<arch>.deb,
# installing into /usr, with the dependencies dpkg-shlibdeps finds for the linked libraries, then
# checks it with lintian, which must have nothing to say.
# Install it with: apt-get install ./build/release/miravel_*.deb
# The maintainer's address: cmake -DMIRAVEL_CONTACT=ADDRESS (the version window shows it too).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
# The program is built to find its parameter folder where the package puts it, with the
# hardening Debian builds its packages with (the benchmarks of the release build get it too).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build --preset release
rm -f build/release/miravel_*.deb
(cd build/release && cpack -G DEB)
deb="$(ls build/release/miravel_*.deb)"
echo "$deb"
if [ "$(id -u)" -eq 0 ]; then
  # lintian warns when it runs as the administrator: then it runs as nobody, on a copy it may read.
  copy="$(mktemp -d)"
  cp "$deb" "$copy/"
  chmod -R a+rX "$copy"
  (cd "$copy" && runuser -u nobody -- lintian --fail-on error,warning "$copy/$(basename "$deb")")
  rm -rf "$copy"
else
  lintian --fail-on error,warning "$deb"
fi
