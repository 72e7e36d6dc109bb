#!/usr/bin/env bash
# Fails, naming the files, when a C++ source is not formatted as .clang-format says
# (clang-format --dry-run); run by CTest as source_formatting.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^fuzz/corpus/')
else
  mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h' | grep -v '^fuzz/corpus/')
fi
clang-format --dry-run --Werror "${files[@]}"
