#!/usr/bin/env bash
# Builds the fuzz targets (clang 14, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer),
# writes their seed corpora from the game's generated data and runs each target for a bounded
# time. Fails when a target finds a crash, a leak, a hang or an input that breaks one of its
# checks; that input is kept in build/fuzz/findings/<target>/ and the target's log is printed.
#
#   scripts/run-fuzzers.sh [SECONDS [PRESET]]   (SECONDS per target, default 20; the seeds come
#                                                from the game tree PRESET's build generates,
#                                                default dev)
#
# A finding is replayed with: build/fuzz/<target>_fuzz build/fuzz/findings/<target>/crash-...
# and becomes a fixed case in the normal tests once it is understood.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
preset="${2:-dev}"
jobs="$(nproc)"
scripts/install-deps.sh

if [[ ! -f "build/$preset/game/Vesk/e" ]]; then
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs" --target gamedata
fi

cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build/fuzz -j "$jobs"
rm -rf build/fuzz/seeds
build/fuzz/make_seeds "build/$preset/game" build/fuzz/seeds

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
failed=()
while read -r target; do
  [[ -n "$target" ]] || continue
  name="${target%_fuzz}"
  corpus="build/fuzz/corpus/$name"
  findings="build/fuzz/findings/$name"
  seeds="build/fuzz/seeds/$name"
  mkdir -p "$corpus" "$findings" "$seeds"
  log="build/fuzz/$name.log"
  # Run in the findings folder: libFuzzer writes the input that failed into its current folder.
  if (cd "$findings" && "../../$target" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 "../../corpus/$name" "../../seeds/$name") \
        >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "$target: nothing found in ${seconds} s (${runs:-?} inputs)"
  else
    echo "$target: FOUND A PROBLEM; log $log, input in $findings" >&2
    tail -n 40 "$log" >&2
    failed+=("$target")
  fi
done <build/fuzz/fuzz-targets.txt

total="$(grep -c . build/fuzz/fuzz-targets.txt)"
echo "fuzzing: $((total - ${#failed[@]})) passed, ${#failed[@]} failed"
if [[ ${#failed[@]} -ne 0 ]]; then
  echo "fuzz targets that found a problem: ${failed[*]}" >&2
  exit 1
fi
