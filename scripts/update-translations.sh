#!/usr/bin/env bash
# Brings translations/miravel_en.ts up to date with the texts of src/: new texts are added
# unfinished (to be translated, e.g. with linguist or by editing the file), texts the sources no
# longer have are dropped. The Japanese texts of the sources stay the source texts. No line
# numbers are kept, so the catalogue changes only when a text does.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -locations none -no-obsolete -source-language ja -target-language en \
  -extensions cpp,h src -ts translations/miravel_en.ts
