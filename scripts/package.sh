#!/usr/bin/env bash
# Builds the program and its Debian package, left in the repository's folder as ruzoda_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target ruzoda -j "$(nproc)"
(cd build && cpack -G DEB)
mv build/ruzoda_*.deb .
ls ruzoda_*.deb
