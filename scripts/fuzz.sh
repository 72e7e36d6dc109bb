#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds (default 60).
#   scripts/fuzz.sh [seconds] [target...]     targets: datafile exchange formats xlsx csv (default: all)
# The working corpus and any crash input go to fuzz-work/<target>/ (not kept in git); a crash
# input belongs in fuzz/regressions/<target>/ once its fault is understood.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(datafile exchange formats xlsx csv)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DRUZODA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

# Every input is written to scratch files: memory-backed when the machine has it.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/ruzoda-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

status=0
for target in "${targets[@]}"; do
  work=fuzz-work/$target
  mkdir -p "$work/corpus" "$work/crashes"
  log=$work/last-run.log
  echo "== $target: $seconds s"
  TMPDIR=$scratch UBSAN_OPTIONS=print_stacktrace=1 build-fuzz/bin/fuzz_$target \
    -max_total_time="$seconds" -dict="fuzz/dict/$target.dict" -artifact_prefix="$work/crashes/" \
    -print_final_stats=1 "$work/corpus" "fuzz/corpus/$target" "fuzz/regressions/$target" >"$log" 2>&1 || status=1
  grep -E '^#[0-9]+' "$log" | tail -1 || true
  grep -E '^(stat::number_of_executed_units|Done )' "$log" || true
  echo "corpus: $(find "$work/corpus" -type f | wc -l) files"
  if [ $status -ne 0 ]; then
    grep -E 'ERROR|fuzz [a-z]+:|SUMMARY|Test unit written' "$log" || true
    echo "$target found a fault: see $log"
  fi
done
exit $status
