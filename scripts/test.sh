#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
#   scripts/test.sh [ctest options]              regular build in build/
#   scripts/test.sh --sanitize [ctest options]   AddressSanitizer + UndefinedBehaviorSanitizer build
#                                                in build-sanitize/ (slower; not part of CI)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --sanitize ]; then
  scripts/build.sh
  exec ctest --test-dir build --output-on-failure "$@"
fi
shift

scripts/setup.sh
[ -f build-sanitize/CMakeCache.txt ] || cmake -S . -B build-sanitize -G "Unix Makefiles" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUZODA_SANITIZE=ON
cmake --build build-sanitize -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure --timeout 1200 "$@"
