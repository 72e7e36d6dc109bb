#!/usr/bin/env bash
# Builds everything and runs every benchmark; each prints its own figures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh
for bench in build/bin/bench_*; do
  echo "== ${bench##*/}"
  "$bench"
done
