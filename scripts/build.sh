#!/usr/bin/env bash
# Installs what is missing, then configures (once) and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
